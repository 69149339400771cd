// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_state.h"

void CalledNumbers::add(int n) {
    // Numbers outside 1..75 and numbers already called are ignored. flags_ is indexed by the
    // number itself, so slot 0 goes unused. Example: add(5) twice leaves count() at 1.
    if (n >= 1 && n <= kHighestNumber && !flags_.at(std::size_t(n))) {
        flags_.at(std::size_t(n)) = true;
        order_ << n;
    }
}

void CalledNumbers::clear() {
    flags_.fill(false);
    order_.clear();
}

void GameState::clearGame(Colour marker) {
    for (int n = 1; n <= Board::kCells; ++n) {
        board.resetCell(n, marker);
        // After the reset, the free spots get number 0.
        if (Board::isFreeSpot(n)) {
            board.cell(n).number = 0;
        }
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        board.card(c).registration = {};
        board.card(c).lines = {};
    }
    claims.fill(ClaimState::Armed);
    unsentClaimTold.fill(false);
    called.clear();
}
