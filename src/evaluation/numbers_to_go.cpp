// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers_to_go.h"

#include "board/board.h"
#include "evaluation/game_rules.h"

// Turns the board's marks on one card into a set of position bits and asks the rules how few more
// marks would win a named bingo game or jackpot pattern. A name that matches no game or pattern
// gives no answer rather than a count.
CardPositions markedPositions(const Board& board, int card) {
    CardPositions marked = 0;
    // Positions run from 1 to kCardPositions inclusive, and Board::cellAt maps each one to the
    // card's cell on the board.
    for (int p = 1; p <= kCardPositions; ++p) {
        if (board.isMarked(Board::cellAt(card, p))) {
            marked |= positionBit(p);
        }
    }
    return marked;
}

std::optional<ToGo> toGoForBingoGame(CardPositions marked, const QString& bingoGame) {
    const BingoGame* game = bingoGameNamed(bingoGame);
    if (!game) {
        return std::nullopt;
    }
    return toGoForGame(marked, *game);
}

std::optional<ToGo> toGoForJackpot(CardPositions marked, const QString& jackpotGame) {
    const JackpotPattern pattern = jackpotPatternNamed(jackpotGame);
    if (pattern == JackpotPattern::None) {
        return std::nullopt;
    }
    return toGoForPattern(marked, pattern);
}
