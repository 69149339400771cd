// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include "timer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
class EventLoopTimer final : public Timer {
public:
    EventLoopTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        // The timer is the context object, so the connection goes away with the timer and with the
        // object holding it.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            // A copy: the wake-up may start the timer again with another one.
            const std::function<void()> due = due_;
            due();
        });
    }
    void start(int ms, std::function<void()> due) override {
        due_ = std::move(due);
        // A negative wait becomes 0, so a wake-up that is already due fires on the event loop's
        // next pass.
        timer_.start(std::max(ms, 0));
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> due_;
};

// One elapsed timer serves the whole process, started on first use. Each SystemClock records its
// reading at construction, so steadyMs counts from when that clock was made.
QElapsedTimer& steadyTimer() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

SystemClock::SystemClock() : start_(steadyTimer().elapsed()) {}

double SystemClock::timeOfDay() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

qint64 SystemClock::steadyMs() const {
    return steadyTimer().elapsed() - start_;
}

void SystemClock::sleepMs(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::unique_ptr<Timer> SystemClock::makeTimer() {
    return std::make_unique<EventLoopTimer>();
}

void RoundedPause::start(const Clock& clock) {
    const double now = clock.timeOfDay();
    // The offset is the rounded start minus the true one. At 12.7 s it is +0.3, so the pause
    // counts from 13 s; at 12.4 s it is -0.4.
    offset_ = std::round(now) - now;
    startMs_ = clock.steadyMs();
}

int RoundedPause::msLeft(const Clock& clock, double seconds) const {
    const double elapsed = static_cast<double>(clock.steadyMs() - startMs_) / 1000.0;
    // Example: with seconds 5, offset 0.3 and 2 s elapsed, remaining is 3.3, so 3300 ms. The
    // ceiling keeps a wait from ending early.
    const double remaining = offset_ + seconds - elapsed;
    return remaining <= 0 ? 0 : static_cast<int>(std::ceil(remaining * 1000));
}
