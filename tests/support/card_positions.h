// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/card.h"

#include <QList>

// Positions 1..25 of a card, column by column, as the tests of the rules name them.
inline QList<int> row(int r) {
    // Numbering runs down each column of five, so row r takes one position from each column, five
    // apart: row(2) gives 2, 7, 12, 17, 22.
    return {r, r + 5, r + 10, r + 15, r + 20};
}
inline QList<int> column(int k) {
    // Column k holds the five consecutive positions ending at 5k: column(2) gives 6 through 10.
    return {5 * k - 4, 5 * k - 3, 5 * k - 2, 5 * k - 1, 5 * k};
}
inline const QList<int> kFirstDiagonal{1, 7, 13, 19, 25};
inline const QList<int> kSecondDiagonal{5, 9, 13, 17, 21};

// The list is taken by value, so the caller's list is untouched; removeAll drops every copy of p,
// and a p not in the list changes nothing.
inline QList<int> without(QList<int> positions, int p) {
    positions.removeAll(p);
    return positions;
}

inline QList<int> allPositions() {
    QList<int> all;
    for (int p = 1; p <= 25; ++p) {
        all << p;
    }
    return all;
}

// Duplicates set the same bit again and change nothing; an empty list gives 0.
inline CardPositions bits(const QList<int>& positions) {
    CardPositions mask = 0;
    for (int p : positions) {
        mask |= positionBit(p);
    }
    return mask;
}

// Positions come out in ascending order, whatever order the mask was built from.
inline QList<int> positionsOf(CardPositions mask) {
    QList<int> positions;
    for (int p = 1; p <= kCardPositions; ++p) {
        if (mask & positionBit(p)) {
            positions << p;
        }
    }
    return positions;
}
