// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"

#include <array>

// The header colours of selected cards; one is drawn at random by index 0..9.
inline constexpr std::array<Colour, 10> kSelectColours = {
    0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xFFFFC0, 0xFFC0C0,
    0xFFC0FF, 0x80C0FF, 0x8080FF, 0xFF80FF, 0x0080FF,
};

inline Colour selectColourFor(double random) {
    return kSelectColours.at(static_cast<std::size_t>(random * 10));
}
