// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_timer.h"

#include "core/clock.h"
#include "core/timer.h"
#include "core/user_interface.h"

namespace {
// How often a wake-up put off by an open box looks again.
constexpr int kBoxRetryMs = 100;
} // namespace

GameTimer::GameTimer(Clock& clock, UserInterface& ui) : timer_(clock.makeTimer()), ui_(ui) {}

GameTimer::~GameTimer() = default;

void GameTimer::start(int ms, std::function<void()> due) {
    due_ = std::move(due);
    timer_->start(ms, [this] { fire(); });
}

void GameTimer::stop() {
    timer_->stop();
}

bool GameTimer::isActive() const {
    return timer_->isActive();
}

void GameTimer::fire() {
    if (ui_.boxOpen()) {
        timer_->start(kBoxRetryMs, [this] { fire(); });
        return;
    }
    // A copy: the wake-up may start the timer again with another one.
    const std::function<void()> due = due_;
    due();
    ui_.showChanges();
}
