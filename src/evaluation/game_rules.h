#pragma once

#include "core/colour.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <span>

class Board;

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

// The rules of the cards: lines, bingo games and jackpot patterns.
class GameRules {
public:
    // The lists of the two game boxes, as they show them: the bingo games sorted, the jackpot
    // patterns in their own order.
    static QStringList bingoGameList();
    static QStringList jackpotGameList();

    // Recounts and repaints the lines of the selected cards, paints the jackpot pattern cyan
    // where it shows, and says what may be claimed.
    static Evaluation evaluate(Board& board, const EvaluationChoices& choices);
    // The positions (1..25) a jackpot pattern paints, none for a text that names no pattern.
    static std::span<const int> paintedCellsOf(const QString& jackpotGame);
    // The positions that must be marked for the pattern to show; none for no pattern.
    static std::span<const int> testedCellsOf(const QString& jackpotGame);

private:
    // True when a card shows the pattern and its claim is due.
    static bool checkJackpot(Board& board, const EvaluationChoices& choices);
};
