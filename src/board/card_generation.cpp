// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_generation.h"

#include "board/board.h"
#include "core/clock.h"
#include "core/random_source.h"

#include <algorithm>
#include <array>

void drawNewCards(Board& board, RandomSource& random, const Clock& clock) {
    constexpr int kFreeSpotValue = 99;
    random.reseed(clock.timeOfDay());
    for (int card = 1; card <= Board::kCards; ++card) {
        // Indexed by position 1 to 25, with slot 0 left out, so the search below covers exactly
        // the positions already drawn.
        std::array<int, 26> drawn{}; // by position 1..25
        for (int p = 1; p <= 25; ++p) {
            const int column = (p - 1) / 5;
            for (;;) {
                // Column (p-1)/5 adds 15 per column; position 7 is column 1, so it gets 16 plus
                // the truncated next()*15.
                const int v = 15 * column + static_cast<int>(random.next() * 15) + 1;
                // Redraws until the value differs from every number already placed on this card.
                if (std::find(drawn.begin() + 1, drawn.begin() + p, v) == drawn.begin() + p) {
                    drawn[p] = v;
                    break;
                }
            }
        }
        // The free spot's draw is overwritten by the marker value, which the copy below turns into
        // 0.
        drawn[Board::kFreeSpot] = kFreeSpotValue;
        for (int p = 1; p <= 25; ++p) {
            board.cell(Board::cellAt(card, p)).number = drawn[p] == kFreeSpotValue ? 0 : drawn[p];
        }
    }
}
