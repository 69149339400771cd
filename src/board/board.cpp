// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

int leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') {
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        if (value > 99'999'999) {
            break; // a hand-edited file can hold any length of digits
        }
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return value;
}

int Board::cellValue(int n) const {
    return leadingNumber(cell(n).caption);
}

void Board::resetCell(int n, const QString& markerColour) {
    CardCell& reset = cell(n);
    reset.background = kWhite;
    if (isFreeSpot(n)) {
        reset.background = colourFromText(markerColour, kDefaultMarkerColour);
    }
}
