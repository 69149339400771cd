// SPDX-License-Identifier: GPL-3.0-or-later
#include "waits.h"

#include "clock.h"
#include "user_interface.h"

#include <algorithm>
#include <cmath>

namespace {
// Upper bound of one nested event loop; short enough that a changed interval applies at once,
// long enough that the process idles while it waits.
constexpr int kSliceMs = 100;
} // namespace

void Waits::waitHalfSecond() {
    waitFromRoundedStart([] { return 0.5; });
}

void Waits::waitFromRoundedStart(const std::function<double()>& seconds) {
    const double now = clock_.timeOfDay();
    const double offset = std::round(now) - now;
    const qint64 start = clock_.steadyMs();
    for (;;) {
        const double elapsed = static_cast<double>(clock_.steadyMs() - start) / 1000.0;
        const double remaining = offset + seconds() - elapsed;
        if (remaining <= 0) {
            return;
        }
        ui_.pumpEvents(std::clamp(static_cast<int>(std::ceil(remaining * 1000)), 1, kSliceMs));
    }
}
