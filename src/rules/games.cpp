// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/games.h"

#include <array>

namespace {
using Counted = BingoGame::Counted;

// The order of this table is relied on elsewhere: waysToWinOf in numbers_to_go.cpp finds a game's
// precomputed ways by the game's offset in this array, and toGoForAnyLine takes the first entry as
// "1 line". Blackout asks for all five columns, and five full columns cover all 25 positions.
constexpr std::array<BingoGame, 16> kBingoGames{{
    {"1 line", Counted::Lines, 1},
    {"2 line", Counted::Lines, 2},
    {"3 line", Counted::Lines, 3},
    {"4 line", Counted::Lines, 4},
    {"5 line", Counted::Lines, 5},
    {"1 row", Counted::Rows, 1},
    {"1 column", Counted::Columns, 1},
    {"2 row", Counted::Rows, 2},
    {"2 column", Counted::Columns, 2},
    {"3 row", Counted::Rows, 3},
    {"3 column", Counted::Columns, 3},
    {"4 row", Counted::Rows, 4},
    {"4 column", Counted::Columns, 4},
    {"1H 1V 1D", Counted::OneOfEach, 1},
    {"X game", Counted::BothDiagonals, 2},
    {"Blackout", Counted::AllColumns, 5},
}};

// Builds a position set at compile time by OR-ing one bit per listed position, so a position
// listed twice has no extra effect.
constexpr CardPositions positionsOf(std::initializer_list<int> positions) {
    CardPositions set = 0;
    for (int p : positions) {
        set |= positionBit(p);
    }
    return set;
}

// Position 13 is left out of the list, so a mark there is never needed for the inner square.
constexpr CardPositions kInnerSquare = positionsOf({7, 8, 9, 12, 14, 17, 18, 19});
constexpr CardPositions kFourCorners = positionsOf({1, 5, 21, 25});
} // namespace

// Lines adds up every kind, so two rows and one diagonal give a total of 3 and win "3 line". Rows
// and Columns ignore the other kinds. OneOfEach ignores atLeast. BothDiagonals and AllColumns
// compare against fixed counts, which match their atLeast of 2 and 5 in the table.
bool BingoGame::isWonWith(const LineCounts& complete) const {
    switch (counted) {
    case Counted::Lines:
        return complete.total() >= atLeast;
    case Counted::Rows:
        return complete.rows >= atLeast;
    case Counted::Columns:
        return complete.columns >= atLeast;
    case Counted::OneOfEach:
        return complete.rows >= 1 && complete.columns >= 1 && complete.diagonals >= 1;
    case Counted::BothDiagonals:
        return complete.diagonals == 2;
    case Counted::AllColumns:
        return complete.columns == 5;
    }
    // Reached only for a value outside the enumerators, because every case returns.
    return false;
}

// The span views the static table, so it and the addresses of its elements stay valid for the
// whole run.
std::span<const BingoGame> BingoGame::all() {
    return kBingoGames;
}

std::string_view jackpotText(JackpotPattern pattern) {
    switch (pattern) {
    case JackpotPattern::InnerSquare:
        return "Inner Square";
    case JackpotPattern::FourCorners:
        return "Four Corners";
    case JackpotPattern::None:
        break;
    }
    return {};
}

CardPositions positionsToCover(JackpotPattern pattern) {
    switch (pattern) {
    case JackpotPattern::InnerSquare:
        return kInnerSquare;
    case JackpotPattern::FourCorners:
        return kFourCorners;
    case JackpotPattern::None:
        break;
    }
    // An empty set, which showsPattern relies on to report that None is never shown.
    return 0;
}

// Only the inner square adds the free spot for display: its 8 positions to cover become 9 shown.
// Four corners is shown exactly as it is covered.
CardPositions positionsShown(JackpotPattern pattern) {
    const CardPositions covered = positionsToCover(pattern);
    return pattern == JackpotPattern::InnerSquare ? covered | positionBit(kFreeSpotPosition)
                                                  : covered;
}

bool showsPattern(CardPositions covered, JackpotPattern pattern) {
    const CardPositions needed = positionsToCover(pattern);
    // The check needed != 0 keeps None, whose set is empty, from counting as shown. Otherwise
    // every needed bit must be covered, and any extra covered positions do not matter.
    return needed != 0 && (covered & needed) == needed;
}
