// SPDX-License-Identifier: GPL-3.0-or-later
#include "apply_settings.h"

#include "play/calls.h"
#include "play/settings.h"
#include "storage/settings_file.h"

#include <algorithm>

namespace {
// A stored position too near the far edge of the screen, or off its near edge, would leave the
// window out of reach.
int onScreen(int value, int screenExtent) {
    return value < 0 || value > screenExtent - 1000 ? 0 : value;
}

} // namespace

void applySettings(const StoredSettings& stored, Settings& settings, Calls& calls,
                   QSize screenTwips) {
    if (stored.top && stored.left) {
        settings.window.top = onScreen(*stored.top, screenTwips.height());
        settings.window.left = onScreen(*stored.left, screenTwips.width());
    }
    if (stored.height) {
        // A window lower than the two-card view hides its own menu, and nothing else could make
        // it taller. One taller than the screen only wastes memory: at the largest heights a file
        // can hold, gigabytes for the window's picture.
        settings.window.height =
            std::max(kWindowHeights.front(), std::min(*stored.height, screenTwips.height()));
    }
    if (stored.title) {
        settings.window.caption = *stored.title;
    }
    if (stored.markerColour) {
        settings.markerColourText = *stored.markerColour;
    }
    if (stored.lineColour) {
        settings.lineColourText = *stored.lineColour;
    }
    if (stored.bingoAutoCall.value_or(false)) {
        calls.toggleAutoCall(ClaimKind::Bingo);
    }
    if (stored.jackpotAutoCall.value_or(false)) {
        calls.toggleAutoCall(ClaimKind::Jackpot);
    }
    if (stored.markInterval) {
        settings.markInterval = std::clamp(*stored.markInterval, 1, 20);
    }
}

StoredSettings settingsToStore(const Settings& settings) {
    StoredSettings stored;
    stored.top = settings.window.top;
    stored.left = settings.window.left;
    stored.height = settings.window.height;
    stored.title = settings.window.caption;
    stored.markerColour = settings.markerColourText;
    stored.lineColour = settings.lineColourText;
    stored.bingoAutoCall = settings.bingoAutoCall.on;
    stored.jackpotAutoCall = settings.jackpotAutoCall.on;
    stored.markInterval = settings.markInterval;
    return stored;
}
