// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// A colour is 0x00BBGGRR, the order the settings file and the board tables use.
using Colour = std::uint32_t;

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGrey = 0x808080;
inline constexpr Colour kCyan = 0xFFFF00;
inline constexpr Colour kBlack = 0x000000;

inline constexpr Colour kDefaultMarkerColour = 33023;  // 0x0080FF, orange
inline constexpr Colour kDefaultLineColour = 16711680; // 0xFF0000, blue

// Reads a colour held as decimal text. A hand-edited settings file can hold anything, so a text
// that is not a whole number in 0..0xFFFFFF gives the fallback instead.
Colour colourFromText(const QString& text, Colour fallback);

// Black or white, whichever stands out more against the background by the contrast ratio of
// relative luminances (WCAG 2), so that a number stays readable on any marker or line colour.
// Black where both stand out as well.
Colour readableTextColour(Colour background);

inline QString colourText(Colour colour) {
    return QString::number(colour);
}
