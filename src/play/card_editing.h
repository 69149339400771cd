// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CardChecks;
class Model;
class RandomSource;
class Clock;
class UserInterface;

enum class MouseButton { Left, Right, Other };

// What the player does to the cards with the mouse: marking, renumbering, dragging one card
// onto another and selecting.
class CardEditing {
public:
    static const char* const kRegisteredCardMessage;
    static const char* const kRegisteredCardsMessage;

    CardEditing(Model& model, CardChecks& checks, UserInterface& ui, RandomSource& random,
                Clock& clock)
        : model_(model), checks_(checks), ui_(ui), random_(random), clock_(clock) {}

    // Mouse pressed on cell i: left marks or unmarks, right renumbers.
    void pressCell(int cell, MouseButton button);
    // Mouse pressed on the B header of a card: a drag starts.
    void startDrag(int card);
    // The drag ended over cell i.
    void dropOnCell(int cell);
    // Click action of a card's check box, also run when code changes its check state.
    void checkBoxClicked(int card);
    // Changes a card's check state and runs its click action if the state changed.
    void setSelected(int card, bool checked);

private:
    void toggleMark(int cell);
    void renumber(int cell);

    Model& model_;
    CardChecks& checks_;
    UserInterface& ui_;
    RandomSource& random_;
    Clock& clock_;
};
