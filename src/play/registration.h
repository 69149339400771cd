#pragma once

#include "core/colour.h"

class AutoMark;
class ChatLink;
class Clock;
class RandomSource;
class Transcript;
class UserInterface;
class Waits;
struct BoardShows;
struct ChatState;
struct GameState;
struct Settings;

// Registering the selected cards with the host, and starting a new game.
class Registration {
public:
    Registration(GameState& game, BoardShows& shows, const Settings& settings,
                 const ChatState& chat, ChatLink& link, Transcript& transcript, AutoMark& autoMark,
                 UserInterface& ui, Waits& waits, RandomSource& random, Clock& clock)
        : game_(game), shows_(shows), settings_(settings), chat_(chat), link_(link),
          transcript_(transcript), autoMark_(autoMark), ui_(ui), waits_(waits), random_(random),
          clock_(clock) {}

    void registerSelectedCards();
    void flashRegistration();
    Colour randomFlashColour();
    // Options, "Clear All Marks - New Game".
    void startNewGame();

private:
    GameState& game_;
    BoardShows& shows_;
    const Settings& settings_;
    const ChatState& chat_;
    ChatLink& link_;
    Transcript& transcript_;
    AutoMark& autoMark_;
    UserInterface& ui_;
    Waits& waits_;
    RandomSource& random_;
    Clock& clock_;
};
