// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/view_actions.h"

class CardChecks;
class Clock;
class RandomSource;
class UserInterface;
struct GameState;
struct Settings;

// What the player does to the cards with the mouse: marking, renumbering, dragging one card
// onto another and selecting.
class CardEditing {
public:
    static const char* const kRegisteredCardMessage;
    static const char* const kRegisteredCardsMessage;

    CardEditing(GameState& game, const Settings& settings, CardChecks& checks, UserInterface& ui,
                RandomSource& random, Clock& clock)
        : game_(game), settings_(settings), checks_(checks), ui_(ui), random_(random),
          clock_(clock) {}

    // Mouse pressed on cell i: left marks or unmarks, right renumbers.
    void pressCell(int cell, MouseButton button);
    // Mouse pressed on the B header of a card: a drag starts.
    void startDrag(int card);
    // The drag ended over cell i.
    void dropOnCell(int cell);
    // The player ticked or unticked a card's box.
    void tickCard(int card, bool ticked);
    // Click action of a card's check box, also run when code changes its check state.
    void checkBoxClicked(int card);
    // Changes a card's check state and runs its click action if the state changed.
    void setSelected(int card, bool checked);

private:
    void toggleMark(int cell);
    void renumber(int cell);

    GameState& game_;
    const Settings& settings_;
    CardChecks& checks_;
    UserInterface& ui_;
    RandomSource& random_;
    Clock& clock_;
    int dragFromCard_ = 0; // the card whose B header started the drag under way
};
