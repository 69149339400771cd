// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class Clock;
class UserInterface;

// The pauses during which the window stays responsive. A pause starts at the time of day rounded
// to the whole second, as players have always seen it, but is measured on the steady clock, so a
// pause across midnight ends on time.
class Waits {
public:
    Waits(UserInterface& ui, Clock& clock) : ui_(ui), clock_(clock) {}

    void waitHalfSecond();
    // Waits until `seconds()` have passed since the rounded start; seconds() is asked again at
    // every wake-up, so a change made by a nested action applies to the running pause.
    void waitFromRoundedStart(const std::function<double()>& seconds);

private:
    UserInterface& ui_;
    Clock& clock_;
};
