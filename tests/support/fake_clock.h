// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"
#include "core/timer.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

// A clock that moves only when told to. Its timers wake when it is moved past them, in the order
// they fall due; a sleep moves it without waking any, as a held thread runs no event.
class FakeClock final : public Clock {
public:
    ~FakeClock() override {
        for (FakeTimer* timer : timers_) {
            timer->clock_ = nullptr;
        }
    }

    double timeOfDay() const override { return timeOfDay_; }
    qint64 steadyMs() const override { return steadyMs_; }
    void sleepMs(int ms) override { move(ms); }
    std::unique_ptr<Timer> makeTimer() override { return std::make_unique<FakeTimer>(*this); }

    void setTimeOfDay(double seconds) { timeOfDay_ = seconds; }
    // Moves the clock on, waking every timer that falls due on the way at its own time.
    void advanceMs(qint64 ms) {
        const qint64 end = steadyMs_ + ms;
        while (FakeTimer* next = nextDue(end)) {
            move(next->dueMs_ - steadyMs_);
            next->fire();
        }
        move(end - steadyMs_);
    }
    // Moves the clock to the next timer and wakes it; false when none runs.
    bool advanceToNextTimer() {
        FakeTimer* next = nextDue(std::numeric_limits<qint64>::max());
        if (!next) {
            return false;
        }
        move(std::max<qint64>(0, next->dueMs_ - steadyMs_));
        next->fire();
        return true;
    }
    bool anyTimerRuns() const {
        return std::any_of(timers_.begin(), timers_.end(), [](FakeTimer* t) { return t->active_; });
    }

private:
    class FakeTimer final : public Timer {
    public:
        explicit FakeTimer(FakeClock& clock) : clock_(&clock) { clock.timers_.push_back(this); }
        ~FakeTimer() override {
            if (clock_) {
                std::erase(clock_->timers_, this);
            }
        }
        void start(int ms, std::function<void()> due) override {
            due_ = std::move(due);
            active_ = clock_ != nullptr;
            if (clock_) {
                dueMs_ = clock_->steadyMs_ + std::max(ms, 0);
                order_ = ++clock_->started_;
            }
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

        void fire() {
            active_ = false;
            const std::function<void()> due = due_;
            due();
        }

        FakeClock* clock_;
        std::function<void()> due_;
        qint64 dueMs_ = 0;
        quint64 order_ = 0;
        bool active_ = false;
    };

    // The timer that falls due first, no later than `end`.
    FakeTimer* nextDue(qint64 end) const {
        FakeTimer* next = nullptr;
        for (FakeTimer* timer : timers_) {
            if (timer->active_ && timer->dueMs_ <= end &&
                (!next || timer->dueMs_ < next->dueMs_ ||
                 (timer->dueMs_ == next->dueMs_ && timer->order_ < next->order_))) {
                next = timer;
            }
        }
        return next;
    }

    void move(qint64 ms) {
        steadyMs_ += ms;
        timeOfDay_ += static_cast<double>(ms) / 1000.0;
        if (timeOfDay_ >= 86400.0) {
            timeOfDay_ -= 86400.0;
        }
    }

    double timeOfDay_ = 12 * 3600.0;
    qint64 steadyMs_ = 0;
    std::vector<FakeTimer*> timers_;
    quint64 started_ = 0;
};
