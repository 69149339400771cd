// SPDX-License-Identifier: GPL-3.0-or-later
#include "apply_settings.h"

#include "board/model.h"
#include "play/calls.h"
#include "storage/settings_file.h"

#include <algorithm>

namespace {
// A stored position too near the far edge of the screen, or off its near edge, would leave the
// window out of reach.
int onScreen(int value, int screenExtent) {
    return value < 0 || value > screenExtent - 1000 ? 0 : value;
}

} // namespace

void applySettings(const StoredSettings& settings, Model& model, Calls& calls, QSize screenTwips) {
    if (settings.top && settings.left) {
        model.window.top = onScreen(*settings.top, screenTwips.height());
        model.window.left = onScreen(*settings.left, screenTwips.width());
    }
    if (settings.height) {
        // A window lower than the two-card view hides its own menu, and nothing else could make
        // it taller. One taller than the screen only wastes memory: at the largest heights a file
        // can hold, gigabytes for the window's picture.
        model.window.height =
            std::max(kWindowHeights.front(), std::min(*settings.height, screenTwips.height()));
    }
    if (settings.title) {
        model.window.caption = *settings.title;
    }
    if (settings.markerColour) {
        model.markerColourText = *settings.markerColour;
    }
    if (settings.lineColour) {
        model.lineColourText = *settings.lineColour;
    }
    if (settings.bingoAutoCall.value_or(false)) {
        calls.toggleBingoAutoCall();
    }
    if (settings.jackpotAutoCall.value_or(false)) {
        calls.toggleJackpotAutoCall();
    }
    if (settings.markInterval) {
        model.markInterval = std::clamp(*settings.markInterval, 1, 20);
    }
}
