// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/numbers_to_go.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {
constexpr unsigned kLineSets = 1u << kLines;
// Sets of lines are bits, in the order of kAllLines: columns, rows, diagonals.
constexpr unsigned kColumnLines = 0x01F;
constexpr unsigned kRowLines = 0x3E0;
constexpr unsigned kDiagonalLines = 0xC00;

CardPositions cellsOf(unsigned lineSet) {
    CardPositions cells = 0;
    for (unsigned set = lineSet; set != 0; set &= set - 1) {
        cells |= kAllLines[std::size_t(std::countr_zero(set))];
    }
    return cells;
}

bool wins(const BingoGame& game, unsigned lineSet) {
    return game.isWonWith({std::popcount(lineSet & kColumnLines),
                           std::popcount(lineSet & kRowLines),
                           std::popcount(lineSet & kDiagonalLines)});
}

// The cells of every way to win a game that no other way needs a subset of. A card's nearest
// way is among them: any winning set of lines holds one that wins without a line to spare, and
// that one's cells are among its cells. Worked out once per game, so a count is a short scan.
std::vector<CardPositions> waysToWin(const BingoGame& game) {
    std::vector<CardPositions> ways;
    for (unsigned set = 1; set < kLineSets; ++set) {
        bool spare = false;
        for (unsigned rest = set; rest != 0 && !spare; rest &= rest - 1) {
            spare = wins(game, set & ~(rest & -rest));
        }
        if (wins(game, set) && !spare) {
            ways.push_back(cellsOf(set));
        }
    }
    std::sort(ways.begin(), ways.end(),
              [](CardPositions a, CardPositions b) { return std::popcount(a) < std::popcount(b); });
    std::vector<CardPositions> needed;
    for (CardPositions way : ways) {
        const bool covered = std::any_of(needed.begin(), needed.end(), [&](CardPositions other) {
            return (other & way) == other;
        });
        if (!covered) {
            needed.push_back(way);
        }
    }
    return needed;
}

const std::vector<CardPositions>& waysToWinOf(const BingoGame& game) {
    static const std::vector<std::vector<CardPositions>> kWays = [] {
        std::vector<std::vector<CardPositions>> ways;
        for (const BingoGame& each : BingoGame::all()) {
            ways.push_back(waysToWin(each));
        }
        return ways;
    }();
    return kWays.at(std::size_t(&game - BingoGame::all().data()));
}

ToGo nearest(CardPositions marked, const std::vector<CardPositions>& ways) {
    ToGo best{kCardPositions + 1, 0};
    for (CardPositions way : ways) {
        const CardPositions missing = way & ~marked;
        const int count = std::popcount(missing);
        if (count < best.count) {
            best = {count, 0};
        }
        if (count == 1 && best.count == 1) {
            best.winningPositions |= missing;
        }
    }
    return best;
}
} // namespace

ToGo toGoForGame(CardPositions marked, const BingoGame& game) {
    return nearest(marked, waysToWinOf(game));
}

ToGo toGoForPattern(CardPositions marked, JackpotPattern pattern) {
    const CardPositions missing = positionsToCover(pattern) & ~marked;
    const int count = std::popcount(missing);
    return ToGo{count, count == 1 ? missing : 0};
}

ToGo toGoForAnyLine(CardPositions marked) {
    // "1 line" is the first game of the table: any one line.
    return toGoForGame(marked, BingoGame::all().front());
}
