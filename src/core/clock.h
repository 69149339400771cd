// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class Clock {
public:
    virtual ~Clock() = default;
    // Local time of day in seconds since midnight, with fractions.
    virtual double timeOfDay() const = 0;
    // A monotonic millisecond count, for measuring waits.
    virtual qint64 steadyMs() const = 0;
    // Holds the thread for ms milliseconds; no event of the program runs meanwhile.
    virtual void sleepMs(int ms) = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double timeOfDay() const override;
    qint64 steadyMs() const override;
    void sleepMs(int ms) override;

private:
    qint64 start_;
};
