// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/lines.h"

namespace {
// A line is complete when all five of its bits are covered; other covered positions do not affect
// the result.
bool isComplete(CardPositions line, CardPositions covered) {
    return (covered & line) == line;
}
} // namespace

LineCounts completeLines(CardPositions covered) {
    LineCounts counts;
    for (int i = 1; i <= 5; ++i) {
        counts.columns += isComplete(columnLine(i), covered) ? 1 : 0;
        counts.rows += isComplete(rowLine(i), covered) ? 1 : 0;
    }
    // Each diagonal adds at most one, so diagonals is always 0, 1 or 2.
    for (CardPositions diagonal : {kFallingDiagonal, kRisingDiagonal}) {
        counts.diagonals += isComplete(diagonal, covered) ? 1 : 0;
    }
    return counts;
}

CardPositions positionsInCompleteLines(CardPositions covered) {
    CardPositions inLines = 0;
    // Whole lines are OR-ed together, so the middle of a full row that crosses a full column
    // appears once.
    for (CardPositions line : kAllLines) {
        if (isComplete(line, covered)) {
            inLines |= line;
        }
    }
    return inLines;
}

bool hasCompleteLine(CardPositions covered) {
    return positionsInCompleteLines(covered) != 0;
}
