// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/files.h"

#include <QLibrary>
#include <QString>

// The simulated host of the demo bridge beside the test programs, moved on by the test through
// the bridge's hooks for tests, its own clock stopped.
class DemoRoom {
public:
    static QString bridgePath() { return besideTests(QStringLiteral("libwadapi.so")); }

    DemoRoom() : library_(bridgePath()) {
        setPace_ = reinterpret_cast<void (*)(int)>(library_.resolve("DemoSetPace"));
        step_ = reinterpret_cast<void (*)(int)>(library_.resolve("DemoStep"));
        advance_ = reinterpret_cast<void (*)(int)>(library_.resolve("DemoAdvance"));
        reset_ = reinterpret_cast<void (*)(unsigned)>(library_.resolve("DemoReset"));
        answerBusy_ = reinterpret_cast<void (*)(int)>(library_.resolve("DemoAnswerBusy"));
    }

    bool ready() const { return setPace_ && step_ && advance_ && reset_ && answerBusy_; }
    // An empty room and a fresh first game, its calls drawn from seed; the host's clock stopped.
    void restart(unsigned seed) {
        setPace_(0);
        reset_(seed);
    }
    // Lets the host make this many moves at once.
    void step(int moves) { step_(moves); }
    // Moves the host's clock on by ms of its own time; the host makes the moves then due.
    void advance(int ms) { advance_(ms); }
    // The room answers the next this many messages busy, and takes none of them.
    void answerBusy(int tries) { answerBusy_(tries); }

private:
    QLibrary library_;
    void (*setPace_)(int) = nullptr;
    void (*step_)(int) = nullptr;
    void (*advance_)(int) = nullptr;
    void (*reset_)(unsigned) = nullptr;
    void (*answerBusy_)(int) = nullptr;
};
