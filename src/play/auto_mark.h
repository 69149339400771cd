// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"
#include "play/draw_watch.h"
#include "play/game_timer.h"

#include <QString>
#include <functional>

class Chat;
class CardChecks;
class HostAnswers;
class SpokenCalls;
class Transcript;
class UserInterface;
struct ChatState;
struct GameState;
struct Settings;

// The cycle that watches the chat for the host's calls and marks them: a pass, then a pause of
// the chosen interval, then the next pass, for as long as it runs. The pause is a timer; the
// window goes on answering the player meanwhile.
class AutoMark {
public:
    AutoMark(GameState& game, const Settings& settings, ChatState& chatState, Chat& chat,
             Transcript& transcript, HostAnswers& answers, CardChecks& checks, UserInterface& ui,
             Clock& clock, SpokenCalls& spoken)
        : game_(game), settings_(settings), chat_(chat), transcript_(transcript), answers_(answers),
          checks_(checks), ui_(ui), clock_(clock), spoken_(spoken), pauseTimer_(clock, ui),
          draws_(chatState, game, ui) {}

    // A click on the button: starts the cycle with a pass at once, or asks a running one to stop.
    void toggleAutoMark();
    // Asks a running cycle to stop once its pause is over; Exit and a new game do.
    void askToStop();
    // A new interval applies to the pause under way, counted from its start.
    void intervalChanged();
    // One pass without its pause: host, fetch, cut, recognise, mark, evaluate, counts. A new
    // game of the host found in the chat first clears the last one. False when no host can be
    // found, and then nothing else is done.
    bool pass();
    // Runs inside a pass that finds the host opened a new game, once the last one is cleared.
    void setNewGameHandler(std::function<void()> handler) { newGameHandler_ = std::move(handler); }

private:
    // A pass, then the pause; the cycle ends when no host is found.
    void passThenPause();
    void pauseOver();
    int pauseMsLeft() const;
    void showMarkedCounts();

    GameState& game_;
    const Settings& settings_;
    Chat& chat_;
    Transcript& transcript_;
    HostAnswers& answers_;
    CardChecks& checks_;
    UserInterface& ui_;
    Clock& clock_;
    SpokenCalls& spoken_;
    GameTimer pauseTimer_;
    RoundedPause pause_;
    DrawWatch draws_;
    std::function<void()> newGameHandler_;
};
