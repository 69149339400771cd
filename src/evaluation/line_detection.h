#pragma once

#include "core/colour.h"

class Board;

// Counts the complete columns, rows and diagonals of every selected card and paints them.
// Run in the order columns, rows, diagonals: only the column pass repaints incomplete lines.
class LineDetection {
public:
    explicit LineDetection(Board& board) : board_(board) {}

    void checkColumns(Colour line, Colour marker);
    void checkRows(Colour line);
    void checkDiagonals(Colour line);

private:
    Board& board_;
};
