// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_sizes.h"

#include <algorithm>

int cardsShownAt(int heightTwips) {
    int cards = 2;
    // The heights rise, so the last one reached wins. 6000 twips reaches 5700 but not 7370, which
    // gives 4 cards.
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
