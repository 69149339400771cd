// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// A single wake-up from the event loop. Starting a timer that is running starts it afresh.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(int ms, std::function<void()> due) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};
