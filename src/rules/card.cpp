// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/card.h"

namespace {
bool isPosition(int position) {
    return position >= 1 && position <= kCardPositions;
}
} // namespace

int Card::number(int position) const {
    return isPosition(position) ? numbers_[std::size_t(position - 1)] : 0;
}

void Card::setNumber(int position, int number) {
    // A position outside 1..25 is ignored silently, leaving the card unchanged.
    if (isPosition(position)) {
        numbers_[std::size_t(position - 1)] = number;
    }
}

CardPositions Card::coveredBy(const CalledFlags& called) const {
    // The free spot at position 13, bit 12, is always covered, whatever has been called.
    CardPositions covered = positionBit(kFreeSpotPosition);
    for (int p = 1; p <= kCardPositions; ++p) {
        const int n = numbers_[std::size_t(p - 1)];
        // Numbers outside 1..75, such as the free spot's 0, are never looked up, which keeps the
        // index within called; for example, a called 7 at position 2 sets bit 1.
        if (n >= 1 && n <= kHighestNumber && called[std::size_t(n)]) {
            covered |= positionBit(p);
        }
    }
    return covered;
}
