// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/card.h"
#include "rules/lines.h"

#include <span>
#include <string_view>

// A bingo game a card can be played for: what it counts of a card's complete lines, and how many.
struct BingoGame {
    enum class Counted { Lines, Rows, Columns, OneOfEach, BothDiagonals, AllColumns };

    // The name players know it by, as the game list shows it: "1 line", "X game", "Blackout".
    std::string_view text;
    Counted counted;
    int atLeast;

    bool isWonWith(const LineCounts& complete) const;
    // The sixteen games, in the order the game list takes them in.
    static std::span<const BingoGame> all();
};

// The patterns that win a jackpot.
enum class JackpotPattern { None, InnerSquare, FourCorners };

// The name the jackpot list shows: "Inner Square", "Four Corners"; empty for None.
std::string_view jackpotText(JackpotPattern pattern);
// The positions that must be covered for a pattern to show; none for None. The inner square is
// the eight positions around the free spot, which it does not need.
CardPositions positionsToCover(JackpotPattern pattern);
// The positions a pattern is shown on: the inner square with the free spot in its middle.
CardPositions positionsShown(JackpotPattern pattern);
bool showsPattern(CardPositions covered, JackpotPattern pattern);
