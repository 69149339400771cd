#pragma once

#include "core/clock.h"
#include "core/timer.h"
#include "core/user_interface.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken promise ends the run loudly, so that both libFuzzer and the test driver report it
// together with the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The world around the core, doing nothing: no boxes, no waits, no time passing.
class QuietUi final : public UserInterface {
public:
    void showMessage(const QString&, const QString&) override {}
    void showNotice(const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    void focusHostBox() override {}
    void showChanges() override {}
    bool boxOpen() const override { return false; }
    void dropInputGivenUntilNow() override {}
    void hideWindow() override {}
    void endProcess() override {}
};

class StillClock final : public Clock {
public:
    double timeOfDay() const override { return 43200.0; }
    qint64 steadyMs() const override { return 0; }
    void sleepMs(int) override {}
    std::unique_ptr<Timer> makeTimer() override { return std::make_unique<StillTimer>(); }

private:
    // Never wakes: time does not pass.
    class StillTimer final : public Timer {
    public:
        void start(int, std::function<void()>) override { active_ = true; }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

    private:
        bool active_ = false;
    };
};
