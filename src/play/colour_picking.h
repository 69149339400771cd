// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/card_editing.h"

class CardChecks;
class Model;
class RandomSource;
class UserInterface;

// Picking the marker and line colours from a palette painted on the card headers. The mode has no
// flag: it is on while header 1 and header 2 differ in colour.
class ColourPicking {
public:
    static const char* const kInstructions;

    ColourPicking(Model& model, CardChecks& checks, UserInterface& ui, RandomSource& random)
        : model_(model), checks_(checks), ui_(ui), random_(random) {}

    void fillPalette();
    void startColourPicking();
    // Mouse pressed on header h; withModifier when Shift, Ctrl or Alt is held.
    void pressHeader(int header, MouseButton button, bool withModifier);
    void restoreHeaderColours();

private:
    void pickColour(int header, bool asLineColour);

    Model& model_;
    CardChecks& checks_;
    UserInterface& ui_;
    RandomSource& random_;
};
