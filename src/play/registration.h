// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"

class ChatSession;
class Clock;
class Model;
class RandomSource;
class Transcript;
class UserInterface;
class Waits;

// Registering the selected cards with the host, and starting a new game.
class Registration {
public:
    Registration(Model& model, ChatSession& chat, Transcript& transcript, UserInterface& ui,
                 Waits& waits, RandomSource& random, Clock& clock)
        : model_(model), chat_(chat), transcript_(transcript), ui_(ui), waits_(waits),
          random_(random), clock_(clock) {}

    void registerSelectedCards();
    void flashRegistration();
    Colour randomFlashColour();
    // Options, "Clear All Marks - New Game".
    void startNewGame();

private:
    Model& model_;
    ChatSession& chat_;
    Transcript& transcript_;
    UserInterface& ui_;
    Waits& waits_;
    RandomSource& random_;
    Clock& clock_;
};
