// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "evaluation/line_detection.h"

#include <QLatin1StringView>
#include <QString>
#include <span>

class Model;

// A game of the bingo game table: what it counts on one card, and how many.
struct BingoGame {
    enum class Counted { Lines, Rows, Columns, OneOfEach, BothDiagonals, AllColumns };

    QLatin1StringView text;
    Counted counted;
    int atLeast;

    bool isWonWith(int columns, int rows, int diagonals) const;
    // The game a text names, compared exactly; none for " None" and any text not in the table.
    static const BingoGame* find(const QString& text);
    // The whole table, in the order the games are added to the list.
    static std::span<const BingoGame> all();
};

// What one evaluation found to claim. The rules only report it; claims are sent by the caller.
struct Evaluation {
    // A selected card shows the chosen jackpot pattern, the jackpot button is armed and the
    // jackpot auto call is on.
    bool jackpotToClaim = false;
    // A selected card has won the chosen bingo game.
    bool bingoWon = false;
};

// The rules of the cards: lines, bingo games and jackpot patterns.
class GameRules {
public:
    explicit GameRules(Model& model);

    // Fills the two game lists, jackpot first, as start-up does.
    void fillGameLists();

    // Recounts and repaints the lines of the selected cards, paints the jackpot pattern cyan
    // where it shows, and says what may be claimed.
    Evaluation evaluate();
    // The positions (1..25) a jackpot pattern paints, none for a text that names no pattern.
    static std::span<const int> paintedCellsOf(const QString& jackpotGame);
    // The positions that must be marked for the pattern to show; none for no pattern.
    static std::span<const int> testedCellsOf(const QString& jackpotGame);

private:
    // True when a card shows the pattern and its claim is due.
    bool checkJackpot();

    Model& model_;
    LineDetection lines_;
};
