// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"

class ChatLink;
class Clock;
class Model;
class RandomSource;
class Transcript;
class UserInterface;
class Waits;

// Registering the selected cards with the host, and starting a new game.
class Registration {
public:
    Registration(Model& model, ChatLink& link, Transcript& transcript, UserInterface& ui,
                 Waits& waits, RandomSource& random, Clock& clock)
        : model_(model), link_(link), transcript_(transcript), ui_(ui), waits_(waits),
          random_(random), clock_(clock) {}

    void registerSelectedCards();
    void flashRegistration();
    Colour randomFlashColour();
    // Options, "Clear All Marks - New Game".
    void startNewGame();

private:
    Model& model_;
    ChatLink& link_;
    Transcript& transcript_;
    UserInterface& ui_;
    Waits& waits_;
    RandomSource& random_;
    Clock& clock_;
};
