// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <memory>

class Timer;

class Clock {
public:
    virtual ~Clock() = default;
    // Local time of day in seconds since midnight, with fractions.
    virtual double timeOfDay() const = 0;
    // A monotonic millisecond count, for measuring waits.
    virtual qint64 steadyMs() const = 0;
    // Holds the thread for ms milliseconds; no event of the program runs meanwhile.
    virtual void sleepMs(int ms) = 0;
    // A timer that wakes the program on this clock.
    virtual std::unique_ptr<Timer> makeTimer() = 0;
};

// A pause as players have always seen it: it counts from the time of day rounded to the whole
// second, so it lasts up to half a second more or less than asked. It is measured on the steady
// clock, so one across midnight ends on time.
class RoundedPause {
public:
    // The pause begins now.
    void start(const Clock& clock);
    // Milliseconds from now until `seconds` after the rounded start; 0 once they have passed.
    int msLeft(const Clock& clock, double seconds) const;

private:
    qint64 startMs_ = 0;
    double offset_ = 0; // the rounded start, in seconds from the true one
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double timeOfDay() const override;
    qint64 steadyMs() const override;
    void sleepMs(int ms) override;
    std::unique_ptr<Timer> makeTimer() override;

private:
    qint64 start_;
};
