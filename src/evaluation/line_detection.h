// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"

class Board;

// Counts the complete columns, rows and diagonals of every selected card and paints them: every
// mark in a complete line takes the line colour, every other mark the marker colour, whatever it
// showed before (a broken line, the jackpot cyan, an old marker colour). Unselected cards are
// neither counted nor painted.
class LineDetection {
public:
    explicit LineDetection(Board& board) : board_(board) {}

    void check(Colour line, Colour marker);

private:
    Board& board_;
};
