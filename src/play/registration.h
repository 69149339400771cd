// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "core/clock.h"
#include "core/colour.h"
#include "play/game_timer.h"

#include <QList>
#include <array>
#include <optional>

class AutoMark;
class ChatSession;
class Clock;
class RandomSource;
class Transcript;
class UserInterface;
struct BoardShows;
struct ChatState;
struct GameState;
struct Settings;

// Registering the selected cards with the host, and starting a new game. Both end after a pause
// of their own: the registration after its flash, the new game after clearing the board twice.
class Registration {
public:
    static const QString kNewGameNotice;
    static const QString kNewGameRegisteredAgainNotice;
    static const QString kRegisterAgainCaption;

    Registration(GameState& game, BoardShows& shows, const Settings& settings,
                 const ChatState& chat, ChatSession& session, Transcript& transcript,
                 AutoMark& autoMark, UserInterface& ui, RandomSource& random, Clock& clock)
        : game_(game), shows_(shows), settings_(settings), chat_(chat), session_(session),
          transcript_(transcript), autoMark_(autoMark), ui_(ui), random_(random), clock_(clock),
          flashTimer_(clock, ui), newGameTimer_(clock, ui) {}

    // Sends every selected card, then flashes the board three times and only then marks the
    // cards registered.
    void registerSelectedCards();
    Colour randomFlashColour();
    // Options, "Clear All Marks - New Game".
    void startNewGame();
    // The host opened a new game and the last one was cleared: the player is told, and the
    // ticked cards go to the host again at once, by the notice's button or by the option.
    void hostOpenedNewGame();

private:
    // What a registration sets once its flash is over.
    struct Outcome {
        std::array<bool, Board::kCards> handedOver{};
        QList<int> notHandedOver;
    };

    void flash(int step);
    // Ends a flash under way and sets its cards' registrations.
    void finishRegistration();

private:
    GameState& game_;
    BoardShows& shows_;
    const Settings& settings_;
    const ChatState& chat_;
    ChatSession& session_;
    Transcript& transcript_;
    AutoMark& autoMark_;
    UserInterface& ui_;
    RandomSource& random_;
    Clock& clock_;
    GameTimer flashTimer_;
    GameTimer newGameTimer_;
    std::optional<Outcome> pending_;
};
