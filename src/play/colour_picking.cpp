// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_picking.h"

#include "board/model.h"
#include "board/select_colours.h"
#include "core/app_title.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "play/card_checks.h"

const char* const ColourPicking::kInstructions =
    "Right Click a colour on the letters I, N, G or O label to set as marker colour.\r"
    "Shift / Right Click a colour on the letters I, N, G or O label to set as line colour.\r"
    "Left Click a colour on the letters I, N, G or O label exit.";

void ColourPicking::fillPalette() {
    // I, N, G and O of each card; the placeholders stay black.
    static constexpr Colour kColours[Board::kCards][4] = {
        {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00}, {0xFF0000, 0xFF00FF, 0x0000C0, 0x0040C0},
        {0x00C0C0, 0x00C000, 0xC00000, 0xC0FFFF}, {0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80},
        {0xFF8080, 0xFF80FF, 0xC0E0FF, 0xFFC0C0}, {0xFFFFC0, 0x0000FF, 0x0080FF, 0x00FFFF},
        {0x00FF00, 0xFF0000, 0xFF00FF, 0x0000C0}, {0x0040C0, 0x00C0C0, 0x00C000, 0xC00000},
    };
    for (int c = 1; c <= Board::kCards; ++c) {
        for (int k = 1; k <= 4; ++k) {
            model_.paletteColour(5 * (c - 1) + k + 1) = kColours[c - 1][k - 1];
        }
    }
}

void ColourPicking::startColourPicking() {
    for (int h = 1; h <= Board::kHeaders; ++h) {
        model_.board.header(h).background = model_.paletteColour(h);
    }
    ui_.showMessage(QString::fromLatin1(kInstructions), kAppTitle);
}

void ColourPicking::pressHeader(int header, MouseButton button, bool withModifier) {
    switch (button) {
    case MouseButton::Left:
        model_.selectedHeaderColour = selectColourFor(random_.next());
        restoreHeaderColours();
        break;
    case MouseButton::Right:
        pickColour(header, withModifier);
        break;
    case MouseButton::Other:
        break;
    }
}

void ColourPicking::pickColour(int header, bool asLineColour) {
    Board& board = model_.board;
    // The palette is showing exactly while card 1's placeholder and I header differ.
    if (board.header(1).background == board.header(2).background) {
        return;
    }
    const Colour oldMarker = model_.markerColour();
    const QString picked = colourText(board.header(header).background);
    if (asLineColour) {
        model_.lineColourText = picked;
    } else {
        model_.markerColourText = picked;
    }
    const Colour marker = model_.markerColour();
    for (int n = 1; n <= Board::kCells; ++n) {
        if (board.cell(n).background == oldMarker) {
            board.cell(n).background = marker;
        }
    }
    checks_.checkCards({});
}

void ColourPicking::restoreHeaderColours() {
    Board& board = model_.board;
    for (int h = 1; h <= Board::kHeaders; ++h) {
        board.header(h).background = kGrey;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        board.bHeaderColour(c) = kGrey;
    }
    for (int h = 1; h <= Board::kHeaders; ++h) {
        const int card = Board::cardOfHeader(h);
        if (board.isSelected(card)) {
            board.header(h).background = model_.selectedHeaderColour;
            board.bHeaderColour(card) = model_.selectedHeaderColour;
        }
    }
}
