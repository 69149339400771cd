// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    double timeOfDay() const override { return timeOfDay_; }
    qint64 steadyMs() const override { return steadyMs_; }
    void sleepMs(int ms) override { advanceMs(ms); }

    void setTimeOfDay(double seconds) { timeOfDay_ = seconds; }
    void advanceMs(qint64 ms) {
        steadyMs_ += ms;
        timeOfDay_ += static_cast<double>(ms) / 1000.0;
        if (timeOfDay_ >= 86400.0) {
            timeOfDay_ -= 86400.0;
        }
    }

private:
    double timeOfDay_ = 12 * 3600.0;
    qint64 steadyMs_ = 0;
};
