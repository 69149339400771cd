// SPDX-License-Identifier: GPL-3.0-or-later
#include "model.h"

#include <algorithm>

namespace {
// The speed menu's captions, spacing included.
const char* const kIntervalCaptions[20] = {
    "1    FASTEST",
    "2",
    "3    Select the speed",
    "4    that works best on",
    "5    your PC",
    "6",
    "7    For slower PCs select",
    "8    slower (higher) values.",
    "9",
    "10   DEFAULT (recommended)",
    "11",
    "12   Faster PCs are better",
    "13   able to handle",
    "14   faster (lower) values.",
    "15",
    "16    Depending on your setup",
    "17    Setting too high a speed (low value)",
    "18    may adversly affect performance.",
    "19",
    "20 SLOWEST",
};
} // namespace

int cardsShownAt(int heightTwips) {
    int cards = 2;
    // Keeps the last height reached, index i meaning 2(i+1) cards; for example, 7000 passes 5700
    // at i=1 but not 7370, so 4 cards.
    for (std::size_t i = 1; i < kWindowHeights.size(); ++i) {
        if (heightTwips >= kWindowHeights.at(i)) {
            cards = 2 * static_cast<int>(i + 1);
        }
    }
    return cards;
}

bool isZoomPercent(int percent) {
    return std::find(kZoomPercents.begin(), kZoomPercents.end(), percent) != kZoomPercents.end();
}

Model::Model() {
    // Item i takes the caption at table index i-1.
    for (int i = 1; i <= 20; ++i) {
        intervalItem(i).caption = QString::fromLatin1(kIntervalCaptions[i - 1]);
    }
}

void Model::clearGame() {
    // A flash or preview under way would give the old game's marks back when it ends.
    colourShows.endAll(board);
    for (int n = 1; n <= Board::kCells; ++n) {
        // Free spots end marked in the current marker colour; every other cell is unmarked.
        board.resetCell(n, markerColourText);
        if (Board::isFreeSpot(n)) {
            // Free spots show no number, so any caption they held is emptied.
            board.cell(n).caption.clear();
        }
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        board.checkBox(c).caption = QStringLiteral("Select Card %1").arg(c);
        // Each card's row, column and diagonal counts go back to zero for the new game.
        completeRows(c) = 0;
        completeColumns(c) = 0;
        completeDiagonals(c) = 0;
    }
    calledCountCaption = QStringLiteral("Called: 0 Left: 75");
    jackpotButtonCaption = QStringLiteral("JACKPOT!!");
    bingoButtonCaption = QStringLiteral("BINGO!!");
    // All 76 flags, 0 through 75, go false, matching the caption's 0 called and 75 left; the call
    // order empties with them.
    called_.fill(false);
    callOrder.clear();
}
