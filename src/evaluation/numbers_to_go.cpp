#include "numbers_to_go.h"

#include "board/board.h"
#include "evaluation/game_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {
constexpr int kLines = 12; // five columns, five rows, two diagonals
constexpr unsigned kLineSets = 1u << kLines;
// Sets of lines are bits: columns B..O, rows top to bottom, the falling and the rising diagonal.
constexpr unsigned kColumnLines = 0x01F;
constexpr unsigned kRowLines = 0x3E0;
constexpr unsigned kDiagonalLines = 0xC00;

constexpr std::array<CardPositions, kLines> lineCells() {
    std::array<CardPositions, kLines> lines{};
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 5; ++i) {
            lines[std::size_t(k)] |= positionBit(5 * k + i + 1);
            lines[std::size_t(5 + k)] |= positionBit(k + 5 * i + 1);
        }
    }
    for (int p : {1, 7, 13, 19, 25}) {
        lines[10] |= positionBit(p);
    }
    for (int p : {5, 9, 13, 17, 21}) {
        lines[11] |= positionBit(p);
    }
    return lines;
}

CardPositions cellsOf(unsigned lineSet) {
    static constexpr std::array<CardPositions, kLines> kLineCells = lineCells();
    CardPositions cells = 0;
    for (unsigned set = lineSet; set != 0; set &= set - 1) {
        cells |= kLineCells[std::size_t(std::countr_zero(set))];
    }
    return cells;
}

bool wins(const BingoGame& game, unsigned lineSet) {
    return game.isWonWith(std::popcount(lineSet & kColumnLines), std::popcount(lineSet & kRowLines),
                          std::popcount(lineSet & kDiagonalLines));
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
    ToGo best{26, 0};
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

CardPositions markedPositions(const Board& board, int card) {
    CardPositions marked = 0;
    for (int p = 1; p <= 25; ++p) {
        if (board.isMarked(Board::cellAt(card, p))) {
            marked |= positionBit(p);
        }
    }
    return marked;
}

std::optional<ToGo> toGoForBingoGame(CardPositions marked, const QString& bingoGame) {
    const BingoGame* game = BingoGame::find(bingoGame);
    if (!game) {
        return std::nullopt;
    }
    return nearest(marked, waysToWinOf(*game));
}

std::optional<ToGo> toGoForJackpot(CardPositions marked, const QString& jackpotGame) {
    CardPositions pattern = 0;
    for (int p : GameRules::testedCellsOf(jackpotGame)) {
        pattern |= positionBit(p);
    }
    if (pattern == 0) {
        return std::nullopt;
    }
    const CardPositions missing = pattern & ~marked;
    const int count = std::popcount(missing);
    return ToGo{count, count == 1 ? missing : 0};
}

ToGo toGoForBestLine(CardPositions marked) {
    static const BingoGame* const kAnyLine = BingoGame::find(QStringLiteral("1 line"));
    return nearest(marked, waysToWinOf(*kAnyLine));
}
