#include "game_rules.h"

#include "board/model.h"
#include "core/waits.h"
#include "play/calls.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <span>

namespace {
const QLatin1StringView kArmedJackpot("JACKPOT!!");
const QLatin1StringView kArmedBingo("BINGO!!");
const QLatin1StringView kInnerSquare("Inner Square");
const QLatin1StringView kFourCorners("Four Corners");

// What a bingo game counts on one card.
enum class Counted { Lines, Rows, Columns, OneOfEach, BothDiagonals, AllColumns };

struct BingoGame {
    QLatin1StringView text;
    Counted counted;
    int atLeast;
};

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

const BingoGame* findBingoGame(const QString& text) {
    const auto it = std::find_if(kBingoGames.begin(), kBingoGames.end(),
                                 [&](const BingoGame& game) { return text == game.text; });
    return it == kBingoGames.end() ? nullptr : &*it;
}

bool wins(const BingoGame& game, int columns, int rows, int diagonals) {
    switch (game.counted) {
    case Counted::Lines:
        return columns + rows + diagonals >= game.atLeast;
    case Counted::Rows:
        return rows >= game.atLeast;
    case Counted::Columns:
        return columns >= game.atLeast;
    case Counted::OneOfEach:
        return rows >= 1 && columns >= 1 && diagonals >= 1;
    case Counted::BothDiagonals:
        return diagonals == 2;
    case Counted::AllColumns:
        return columns == 5;
    }
    return false;
}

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

GameRules::GameRules(Model& model, Calls& calls, Waits& waits)
    : model_(model), calls_(calls), waits_(waits), lines_(model) {}

void GameRules::fillGameLists() {
    model_.jackpotGameList = {QStringLiteral(" None "), kInnerSquare, kFourCorners};

    QStringList games{QStringLiteral(" None ")};
    for (const BingoGame& game : kBingoGames) {
        games << game.text;
    }
    // The list box sorts without regard to case; space, digits and letters come in that order.
    std::stable_sort(games.begin(), games.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    model_.bingoGameList = games;
}

void GameRules::CheckCards() {
    // Colours of a flash or a preview under way would read as marks.
    model_.colourShows.endAll(model_.board);
    lines_.CheckColumns();
    lines_.CheckRows();
    lines_.CheckDiagonals();

    if (model_.Jackpot_Game != QLatin1StringView("None") && model_.Call_Jackpot == kArmedJackpot) {
        CheckJackpot();
    }

    if (!model_.BACON.checked) {
        return;
    }
    const BingoGame* game = findBingoGame(model_.Bingo_Game);
    if (!game) {
        return;
    }
    bool won = false;
    for (int c = 1; c <= Board::kCards && !won; ++c) {
        won = model_.board.isSelected(c) &&
              wins(*game, model_.ColumnLines(c), model_.RowLines(c), model_.DiagonalLines(c));
    }
    // However many cards win, one claim per evaluation.
    if (won && model_.Call_Bingo == kArmedBingo) {
        calls_.Call_Bingo_Click();
    }
}

void GameRules::CheckJackpot() {
    const JackpotPattern* pattern = findPattern(model_.Jackpot_Game);
    if (!pattern) {
        return;
    }
    Board& board = model_.board;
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
        // The call below claims the jackpot, so a second card showing it ends the scan here.
        if (model_.Call_Jackpot != kArmedJackpot) {
            return;
        }
        if (model_.JPACON.checked) {
            calls_.Call_Jackpot_Click();
        }
        for (int p : pattern->painted) {
            board.Card_Value(base + p).background = kCyan;
        }
    }
}

void GameRules::Jackpot_Game_Click() {
    if (model_.Jackpot_Game == kInnerSquare) {
        PreviewInnerSquare();
    }
    // Read again: a nested action during the first preview may have changed the choice.
    if (model_.Jackpot_Game == kFourCorners) {
        PreviewFourCorners();
    }
}

void GameRules::PreviewInnerSquare() {
    preview(kInnerSquarePainted);
}

void GameRules::PreviewFourCorners() {
    preview(kFourCornersCells);
}

void GameRules::preview(std::span<const int> positions) {
    Board& board = model_.board;
    const std::size_t show = model_.colourShows.begin(board, false);
    for (int c = 1; c <= Board::kCards; ++c) {
        for (int p : positions) {
            board.Card_Value(Board::cellAt(c, p)).background = kCyan;
        }
    }
    waits_.WaitHalfSecond();
    // Whatever a nested action painted during the wait is overwritten too, as players know it.
    model_.colourShows.end(board, show);
}
