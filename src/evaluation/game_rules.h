// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "evaluation/line_detection.h"
#include "rules/games.h"

#include <QString>

class Model;

// The game a text of the game list names, compared exactly; none for " None" and any text not in
// the table.
const BingoGame* bingoGameNamed(const QString& text);
// The pattern a text of the jackpot list names exactly; None for any other text.
JackpotPattern jackpotPatternNamed(const QString& text);

// What one evaluation found to claim. The rules only report it; claims are sent by the caller.
struct Evaluation {
    // A selected card shows the chosen jackpot pattern, the jackpot button is armed and the
    // jackpot auto call is on.
    bool jackpotToClaim = false;
    // A selected card has won the chosen bingo game.
    bool bingoWon = false;
};

// The rules on the board: lines, bingo games and jackpot patterns.
class GameRules {
public:
    explicit GameRules(Model& model);

    // Fills the two game lists, jackpot first, as start-up does.
    void fillGameLists();

    // Recounts and repaints the lines of the selected cards, paints the jackpot pattern cyan
    // where it shows, and says what may be claimed.
    Evaluation evaluate();

private:
    // True when a card shows the pattern and its claim is due.
    bool checkJackpot();

    Model& model_;
    LineDetection lines_;
};
