#pragma once

#include "board/card_editing.h"

class GameRules;
class Model;
class RandomSource;
class UserInterface;

// Picking the marker and line colours from a palette painted on the card headers. The mode has no
// flag: it is on while header 1 and header 2 differ in colour.
class ColourPicking {
public:
    static const char* const kInstructions;

    ColourPicking(Model& model, GameRules& rules, UserInterface& ui, RandomSource& random)
        : model_(model), rules_(rules), ui_(ui), random_(random) {}

    void fillPalette();
    void mColor_Click();
    // Mouse pressed on header h; withModifier when Shift, Ctrl or Alt is held.
    void Card_Label_MouseDown(int header, MouseButton button, bool withModifier);
    void RestoreHeaderColours();

private:
    void pickColour(int header, bool asLineColour);

    Model& model_;
    GameRules& rules_;
    UserInterface& ui_;
    RandomSource& random_;
};
