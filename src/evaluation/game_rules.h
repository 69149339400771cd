// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"
#include "rules/games.h"

#include <QString>
#include <QStringList>

class Board;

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

// What an evaluation goes by besides the board: the chosen games, the colours to paint in, and
// whether the jackpot may be claimed.
struct EvaluationChoices {
    QString bingoGame;
    QString jackpotGame;
    Colour marker = kDefaultMarkerColour;
    Colour line = kDefaultLineColour;
    bool jackpotArmed = true;
    bool jackpotAutoCall = false;
};

// The rules on the board: lines, bingo games and jackpot patterns.
class GameRules {
public:
    // The lists of the two game boxes, as they show them: the bingo games sorted, the jackpot
    // patterns in their own order.
    static QStringList bingoGameList();
    static QStringList jackpotGameList();

    // Recounts and repaints the lines of the selected cards, paints the jackpot pattern cyan
    // where it shows, and says what may be claimed.
    static Evaluation evaluate(Board& board, const EvaluationChoices& choices);

private:
    // True when a card shows the pattern and its claim is due.
    static bool checkJackpot(Board& board, const EvaluationChoices& choices);
};
