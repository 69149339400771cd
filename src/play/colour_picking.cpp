// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_picking.h"

#include "board/board.h"
#include "board/select_colours.h"
#include "core/app_title.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "play/card_checks.h"
#include "play/settings.h"

// Kept as a Latin-1 char string and turned into a QString only when shown; the '\r' separates the
// three lines of the message box.
const char* const ColourPicking::kInstructions =
    "Right Click a colour on the letters I, N, G or O label to set as marker colour.\r"
    "Shift / Right Click a colour on the letters I, N, G or O label to set as line colour.\r"
    "Left Click a colour on the letters I, N, G or O label exit.";

// Headers come five to a card. k = (header - 1) % 5 picks the place within the five. Place 0 is
// always black. Places 1 to 4 read column k - 1 of the card's row. Example: header 1 gives k = 0
// and black; header 9 gives k = 3, column 2 of the row for Board::cardOfHeader(9).
Colour ColourPicking::paletteColour(int header) {
    // I, N, G and O of each card; the placeholders stay black.
    static constexpr Colour kColours[Board::kCards][4] = {
        {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00}, {0xFF0000, 0xFF00FF, 0x0000C0, 0x0040C0},
        {0x00C0C0, 0x00C000, 0xC00000, 0xC0FFFF}, {0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80},
        {0xFF8080, 0xFF80FF, 0xC0E0FF, 0xFFC0C0}, {0xFFFFC0, 0x0000FF, 0x0080FF, 0x00FFFF},
        {0x00FF00, 0xFF0000, 0xFF00FF, 0x0000C0}, {0x0040C0, 0x00C0C0, 0x00C000, 0xC00000},
    };
    const int k = (header - 1) % 5;
    return k == 0 ? kBlack : kColours[Board::cardOfHeader(header) - 1][k - 1];
}

void ColourPicking::startColourPicking() {
    for (int h = 1; h <= Board::kHeaders; ++h) {
        board_.headerColour(h) = paletteColour(h);
    }
    // pickColour acts only while this flag is set, so right clicks outside the palette change
    // nothing.
    board_.showsPalette = true;
    ui_.showMessage(QString::fromLatin1(kInstructions), kAppTitle);
}

void ColourPicking::pressHeader(int header, MouseButton button, bool withModifier) {
    switch (button) {
    case MouseButton::Left:
        // A new selection colour is drawn before the restore, because restoreHeaderColours paints
        // the ticked cards with board_.selectColour.
        board_.selectColour = selectColourFor(random_.next());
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
    if (!board_.showsPalette) {
        return;
    }
    // Read before the setting changes, so repaintMarks can find the marks still drawn in the old
    // colour. When a line colour is picked, old and new marker are the same.
    const Colour oldMarker = settings_.markerColour();
    // What the header shows now: the palette, or the selection colour of a card ticked since.
    const QString picked = colourText(board_.headerColour(header));
    if (asLineColour) {
        settings_.lineColourText = picked;
    } else {
        settings_.markerColourText = picked;
    }
    board_.repaintMarks(oldMarker, settings_.markerColour());
    // The cards are checked again with the new colours in place.
    checks_.checkCards({});
}

// Every header and B header goes grey first. Then only the ticked cards get selectColour back, and
// palette mode ends.
void ColourPicking::restoreHeaderColours() {
    for (int h = 1; h <= Board::kHeaders; ++h) {
        board_.headerColour(h) = kGrey;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        board_.bHeaderColour(c) = kGrey;
    }
    for (int h = 1; h <= Board::kHeaders; ++h) {
        const int card = Board::cardOfHeader(h);
        if (board_.isSelected(card)) {
            board_.headerColour(h) = board_.selectColour;
            board_.bHeaderColour(card) = board_.selectColour;
        }
    }
    board_.showsPalette = false;
}
