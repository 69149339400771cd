// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_detection.h"

#include "board/model.h"
#include "evaluation/numbers_to_go.h"
#include "rules/lines.h"

void LineDetection::check() {
    Board& board = model_.board;
    const Colour line = model_.lineColour();
    const Colour marker = model_.markerColour();
    for (int c = 1; c <= Board::kCards; ++c) {
        LineCounts complete;
        if (board.isSelected(c)) {
            const CardPositions marked = markedPositions(model_, c);
            complete = completeLines(marked);
            const CardPositions inLines = positionsInCompleteLines(marked);
            for (int p = 1; p <= kCardPositions; ++p) {
                if (marked & positionBit(p)) {
                    board.cell(Board::cellAt(c, p)).background =
                        inLines & positionBit(p) ? line : marker;
                }
            }
        }
        model_.completeColumns(c) = complete.columns;
        model_.completeRows(c) = complete.rows;
        model_.completeDiagonals(c) = complete.diagonals;
    }
}
