// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/card.h"

#include <array>

// The twelve lines of a card: five columns, five rows and two diagonals.
inline constexpr int kLines = 12;

// Column 1 (B) to 5 (O), top to bottom.
constexpr CardPositions columnLine(int column) {
    CardPositions line = 0;
    for (int row = 1; row <= 5; ++row) {
        line |= positionBit(positionAt(column, row));
    }
    return line;
}
// Row 1 (top) to 5 (bottom).
constexpr CardPositions rowLine(int row) {
    CardPositions line = 0;
    for (int column = 1; column <= 5; ++column) {
        line |= positionBit(positionAt(column, row));
    }
    return line;
}
// Top left to bottom right: positions 1, 7, 13, 19, 25.
inline constexpr CardPositions kFallingDiagonal = [] {
    CardPositions line = 0;
    for (int i = 1; i <= 5; ++i) {
        line |= positionBit(positionAt(i, i));
    }
    return line;
}();
// Bottom left to top right: positions 5, 9, 13, 17, 21.
inline constexpr CardPositions kRisingDiagonal = [] {
    CardPositions line = 0;
    for (int i = 1; i <= 5; ++i) {
        line |= positionBit(positionAt(i, 6 - i));
    }
    return line;
}();

// Every line: the columns B to O, the rows top to bottom, then the falling and the rising
// diagonal.
inline constexpr std::array<CardPositions, kLines> kAllLines = [] {
    std::array<CardPositions, kLines> lines{};
    for (int i = 1; i <= 5; ++i) {
        lines[std::size_t(i - 1)] = columnLine(i);
        lines[std::size_t(4 + i)] = rowLine(i);
    }
    lines[10] = kFallingDiagonal;
    lines[11] = kRisingDiagonal;
    return lines;
}();

// How many lines of each kind are complete.
struct LineCounts {
    int columns = 0;
    int rows = 0;
    int diagonals = 0;

    int total() const { return columns + rows + diagonals; }
    bool operator==(const LineCounts&) const = default;
};

// The lines whose five positions are all covered.
LineCounts completeLines(CardPositions covered);
// The positions that lie in at least one complete line.
CardPositions positionsInCompleteLines(CardPositions covered);
bool hasCompleteLine(CardPositions covered);
