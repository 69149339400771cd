#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Board;

// The 25 positions of a card as bits: position p (1..25) is bit p - 1.
using CardPositions = std::uint32_t;

inline constexpr CardPositions positionBit(int position) {
    return CardPositions(1) << (position - 1);
}

// How far a card is from a game: the marks it still needs, and at one to go the positions whose
// mark alone would complete it.
struct ToGo {
    int count = 0;
    CardPositions winningPositions = 0;
};

// The marked positions of a card.
CardPositions markedPositions(const Board& board, int card);

// The fewest marks that win the bingo game a text names, over every combination of lines of the
// card; none for a text that names no game (" None" and anything not in the game table).
std::optional<ToGo> toGoForBingoGame(CardPositions marked, const QString& bingoGame);
// The same for a jackpot pattern; the free spot of the inner square is not needed.
std::optional<ToGo> toGoForJackpot(CardPositions marked, const QString& jackpotGame);
// The nearest complete row, column or diagonal.
ToGo toGoForBestLine(CardPositions marked);
