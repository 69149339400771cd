// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "rules/card.h"

#include <array>
#include <optional>

// What is drawn over the board for a moment without changing it: the registration flash and the
// preview of a jackpot pattern. Marks, lines and headers stay as they are underneath.
struct BoardShows {
    // A colour for every header 1..40 and every cell 1..200; the B headers are never flashed.
    struct Flash {
        std::array<Colour, Board::kHeaders> headers{};
        std::array<Colour, Board::kCells> cells{};
    };
    std::optional<Flash> flash;
    // The positions the preview paints cyan on every card; none while no preview shows.
    CardPositions preview = 0;
    // Both at once: the one begun last is drawn on top.
    bool previewOnTop = false;
};
