#include "game_rules.h"

#include "board/board.h"
#include "evaluation/line_detection.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <span>

namespace {
const QLatin1StringView kInnerSquare("Inner Square");
const QLatin1StringView kFourCorners("Four Corners");

using Counted = BingoGame::Counted;

const std::array<BingoGame, 16> kBingoGames{{
    {QLatin1StringView("1 line"), Counted::Lines, 1},
    {QLatin1StringView("2 line"), Counted::Lines, 2},
    {QLatin1StringView("3 line"), Counted::Lines, 3},
    {QLatin1StringView("4 line"), Counted::Lines, 4},
    {QLatin1StringView("5 line"), Counted::Lines, 5},
    {QLatin1StringView("1 row"), Counted::Rows, 1},
    {QLatin1StringView("1 column"), Counted::Columns, 1},
    {QLatin1StringView("2 row"), Counted::Rows, 2},
    {QLatin1StringView("2 column"), Counted::Columns, 2},
    {QLatin1StringView("3 row"), Counted::Rows, 3},
    {QLatin1StringView("3 column"), Counted::Columns, 3},
    {QLatin1StringView("4 row"), Counted::Rows, 4},
    {QLatin1StringView("4 column"), Counted::Columns, 4},
    {QLatin1StringView("1H 1V 1D"), Counted::OneOfEach, 1},
    {QLatin1StringView("X game"), Counted::BothDiagonals, 2},
    {QLatin1StringView("Blackout"), Counted::AllColumns, 5},
}};

struct JackpotPattern {
    std::span<const int> mustBeMarked;
    std::span<const int> painted;
};

// The free spot of the inner square is painted but never tested.
constexpr std::array<int, 8> kInnerSquareTested{7, 8, 9, 12, 14, 17, 18, 19};
constexpr std::array<int, 9> kInnerSquarePainted{7, 8, 9, 12, 13, 14, 17, 18, 19};
constexpr std::array<int, 4> kFourCornersCells{1, 5, 21, 25};

constexpr JackpotPattern kInnerSquarePattern{kInnerSquareTested, kInnerSquarePainted};
constexpr JackpotPattern kFourCornersPattern{kFourCornersCells, kFourCornersCells};

const JackpotPattern* findPattern(const QString& text) {
    if (text == kInnerSquare) {
        return &kInnerSquarePattern;
    }
    if (text == kFourCorners) {
        return &kFourCornersPattern;
    }
    return nullptr;
}
} // namespace

bool BingoGame::isWonWith(int columns, int rows, int diagonals) const {
    switch (counted) {
    case Counted::Lines:
        return columns + rows + diagonals >= atLeast;
    case Counted::Rows:
        return rows >= atLeast;
    case Counted::Columns:
        return columns >= atLeast;
    case Counted::OneOfEach:
        return rows >= 1 && columns >= 1 && diagonals >= 1;
    case Counted::BothDiagonals:
        return diagonals == 2;
    case Counted::AllColumns:
        return columns == 5;
    }
    return false;
}

const BingoGame* BingoGame::find(const QString& text) {
    const auto it = std::find_if(kBingoGames.begin(), kBingoGames.end(),
                                 [&](const BingoGame& game) { return text == game.text; });
    return it == kBingoGames.end() ? nullptr : &*it;
}

std::span<const BingoGame> BingoGame::all() {
    return kBingoGames;
}

QStringList GameRules::jackpotGameList() {
    return {QStringLiteral(" None "), kInnerSquare, kFourCorners};
}

QStringList GameRules::bingoGameList() {
    QStringList games{QStringLiteral(" None ")};
    for (const BingoGame& game : kBingoGames) {
        games << game.text;
    }
    // The list box sorts without regard to case; space, digits and letters come in that order.
    std::stable_sort(games.begin(), games.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return games;
}

Evaluation GameRules::evaluate(Board& board, const EvaluationChoices& choices) {
    LineDetection lines(board);
    lines.checkColumns(choices.line, choices.marker);
    lines.checkRows(choices.line);
    lines.checkDiagonals(choices.line);

    Evaluation found;
    if (choices.jackpotGame != QLatin1StringView("None") && choices.jackpotArmed) {
        found.jackpotToClaim = checkJackpot(board, choices);
    }

    const BingoGame* game = BingoGame::find(choices.bingoGame);
    for (int c = 1; game && c <= Board::kCards && !found.bingoWon; ++c) {
        const CompleteLines& complete = board.card(c).lines;
        found.bingoWon = board.isSelected(c) &&
                         game->isWonWith(complete.columns, complete.rows, complete.diagonals);
    }
    return found;
}

bool GameRules::checkJackpot(Board& board, const EvaluationChoices& choices) {
    const JackpotPattern* pattern = findPattern(choices.jackpotGame);
    if (!pattern) {
        return false;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        if (!board.isSelected(c)) {
            continue;
        }
        const int base = Board::cellAt(c, 0);
        const bool shown = std::all_of(pattern->mustBeMarked.begin(), pattern->mustBeMarked.end(),
                                       [&](int p) { return board.isMarked(base + p); });
        if (!shown) {
            continue;
        }
        for (int p : pattern->painted) {
            // The free spot is painted even where it was not marked, and counts as marked then.
            board.cell(base + p).mark(kCyan);
        }
        // With the auto call on, this card's claim disarms the button, and a disarmed button
        // stops the search: no second card is painted.
        if (choices.jackpotAutoCall) {
            return true;
        }
    }
    return false;
}

std::span<const int> GameRules::paintedCellsOf(const QString& jackpotGame) {
    const JackpotPattern* pattern = findPattern(jackpotGame);
    return pattern ? pattern->painted : std::span<const int>();
}

std::span<const int> GameRules::testedCellsOf(const QString& jackpotGame) {
    const JackpotPattern* pattern = findPattern(jackpotGame);
    return pattern ? pattern->mustBeMarked : std::span<const int>();
}
