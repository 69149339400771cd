// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

// Sets a cell up by how it looks: marked in a colour, or unmarked for white.
inline void paintCell(CardCell& cell, Colour colour) {
    if (colour == kWhite) {
        cell.unmark();
    } else {
        cell.mark(colour);
    }
}
