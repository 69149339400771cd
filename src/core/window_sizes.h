// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The window's height, in twips and frame included, for showing 2, 4, 6 and 8 cards.
inline constexpr std::array<int, 4> kWindowHeights{4000, 5700, 7370, 9100};
// How many cards a window of this height shows whole: 2, 4, 6 or 8, and never fewer than 2.
int cardsShownAt(int heightTwips);

// The sizes the window can be drawn at, in percent; the stored place and height stay in twips at
// 100 %, whatever the size.
inline constexpr std::array<int, 4> kZoomPercents{100, 125, 150, 200};
bool isZoomPercent(int percent);
