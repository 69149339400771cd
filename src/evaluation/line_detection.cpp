// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_detection.h"

#include "board/board.h"
#include "evaluation/numbers_to_go.h"
#include "rules/lines.h"

void LineDetection::check(Colour line, Colour marker) {
    for (int c = 1; c <= Board::kCards; ++c) {
        // An unselected card keeps this empty count, so its lines are reset instead of kept from
        // an earlier check.
        LineCounts complete;
        if (board_.isSelected(c)) {
            const CardPositions marked = markedPositions(board_, c);
            complete = completeLines(marked);
            const CardPositions inLines = positionsInCompleteLines(marked);
            for (int p = 1; p <= kCardPositions; ++p) {
                // Only marked cells are repainted. One in a complete line takes the line colour,
                // any other the marker colour, and unmarked cells keep theirs.
                if (marked & positionBit(p)) {
                    board_.cell(Board::cellAt(c, p)).paint =
                        inLines & positionBit(p) ? line : marker;
                }
            }
        }
        board_.card(c).lines = complete;
    }
}
