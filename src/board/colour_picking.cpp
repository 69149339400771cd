/*
 * Runs the colour-picking mode on the card headers: fillPalette loads the palette table,
 * mColor_Click paints it over every header and shows the instructions, and header clicks either
 * leave the mode with the left button or pick a colour with the right. A pick sets the marker or
 * line colour text, moves cells off the old marker colour, then runs the card check.
 */
#include "colour_picking.h"

#include "board/model.h"
#include "board/select_colours.h"
#include "chatlink/chat_link.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "evaluation/game_rules.h"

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
            // Card c's I, N, G and O headers are 5(c-1)+2 to 5(c-1)+5, so card 2 fills entries 7
            // to 10 and its placeholder, entry 6, is never written.
            model_.Palette(5 * (c - 1) + k + 1) = kColours[c - 1][k - 1];
        }
    }
}

void ColourPicking::mColor_Click() {
    for (int h = 1; h <= Board::kHeaders; ++h) {
        model_.board.Card_Label(h).background = model_.Palette(h);
    }
    ui_.showMessage(QString::fromLatin1(kInstructions), ChatLink::AppTitle);
}

void ColourPicking::Card_Label_MouseDown(int header, MouseButton button, bool withModifier) {
    switch (button) {
    case MouseButton::Left:
        // Leaving draws a fresh select colour and repaints headers from the selection, which makes
        // headers 1 and 2 equal again and so ends the mode.
        model_.SelectColour = selectColourFor(random_.next());
        RestoreHeaderColours();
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
    if (board.Card_Label(1).background == board.Card_Label(2).background) {
        return;
    }
    // Read before the change so that cells painted in the old marker colour can be found below.
    const Colour oldMarker = model_.markerColour();
    const QString picked = colourText(board.Card_Label(header).background);
    if (asLineColour) {
        model_.LineColour = picked;
    } else {
        model_.MarkerColour = picked;
    }
    const Colour marker = model_.markerColour();
    // Only cells in the old marker colour move, so line-coloured marks keep theirs; picking a line
    // colour leaves the marker unchanged, and this loop then changes nothing.
    for (int n = 1; n <= Board::kCells; ++n) {
        if (board.Card_Value(n).background == oldMarker) {
            board.Card_Value(n).background = marker;
        }
    }
    rules_.CheckCards();
}

void ColourPicking::RestoreHeaderColours() {
    Board& board = model_.board;
    for (int h = 1; h <= Board::kHeaders; ++h) {
        board.Card_Label(h).background = kGrey;
    }
    // Everything goes grey first; the loop below then paints both the headers and the B header of
    // each selected card.
    for (int c = 1; c <= Board::kCards; ++c) {
        board.lblB(c) = kGrey;
    }
    for (int h = 1; h <= Board::kHeaders; ++h) {
        const int card = Board::cardOfHeader(h);
        if (board.isSelected(card)) {
            board.Card_Label(h).background = model_.SelectColour;
            board.lblB(card) = model_.SelectColour;
        }
    }
}
