// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class Clock;
class Timer;
class UserInterface;

// A timer of the game. Its wake-ups come from the event loop, and the window draws what they
// changed. One that falls due while a message box waits for the player is put off until the box
// is closed: the action that opened it has not finished.
class GameTimer {
public:
    GameTimer(Clock& clock, UserInterface& ui);
    ~GameTimer();
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    void start(int ms, std::function<void()> due);
    void stop();
    bool isActive() const;

private:
    void fire();

    std::unique_ptr<Timer> timer_;
    UserInterface& ui_;
    std::function<void()> due_;
};
