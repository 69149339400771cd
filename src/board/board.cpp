// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

// Free spots, position 13 of each card, end marked in the marker colour; every other cell is
// unmarked but keeps its paint.
void Board::resetCell(int n, Colour marker) {
    if (isFreeSpot(n)) {
        cell(n).mark(marker);
    } else {
        cell(n).unmark();
    }
}

void Board::repaintMarks(Colour from, Colour to) {
    for (CardCell& c : cells_) {
        if (c.marked && c.paint == from) {
            c.paint = to;
        }
    }
}
