// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"
#include "play/card_editing.h"

class Board;
class CardChecks;
class RandomSource;
class UserInterface;
struct Settings;

// Picking the marker and line colours from a palette painted on the card headers.
class ColourPicking {
public:
    static const char* const kInstructions;

    ColourPicking(Board& board, Settings& settings, CardChecks& checks, UserInterface& ui,
                  RandomSource& random)
        : board_(board), settings_(settings), checks_(checks), ui_(ui), random_(random) {}

    // The colour the palette shows on header h; black on the hidden placeholders.
    static Colour paletteColour(int header);
    void startColourPicking();
    // Mouse pressed on header h; withModifier when Shift, Ctrl or Alt is held.
    void pressHeader(int header, MouseButton button, bool withModifier);
    void restoreHeaderColours();

private:
    void pickColour(int header, bool asLineColour);

    Board& board_;
    Settings& settings_;
    CardChecks& checks_;
    UserInterface& ui_;
    RandomSource& random_;
};
