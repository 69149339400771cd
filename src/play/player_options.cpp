// SPDX-License-Identifier: GPL-3.0-or-later
#include "player_options.h"

#include "board/model.h"
#include "storage/preferences.h"

#include <algorithm>

void PlayerOptions::readStored(int screenZoomPercent) {
    const Preferences stored = readPreferences(model_.settingsFolder + kPreferencesFileName);
    model_.showCalledNumbers.checked = stored.showCalledNumbers;
    model_.checkBeforeHandClaim.checked = stored.checkBeforeHandClaim;
    model_.sounds.checked = stored.sounds;
    chosenZoom_ = stored.zoomPercent;
    model_.zoomPercent =
        stored.zoomPercent.value_or(isZoomPercent(screenZoomPercent) ? screenZoomPercent : 100);
}

void PlayerOptions::toggleShowCalledNumbers() {
    model_.showCalledNumbers.checked = !model_.showCalledNumbers.checked;
    store();
}

void PlayerOptions::calledNumbersClosed() {
    if (model_.showCalledNumbers.checked) {
        model_.showCalledNumbers.checked = false;
        store();
    }
}

void PlayerOptions::toggleCheckBeforeHandClaim() {
    model_.checkBeforeHandClaim.checked = !model_.checkBeforeHandClaim.checked;
    store();
}

void PlayerOptions::toggleSounds() {
    model_.sounds.checked = !model_.sounds.checked;
    store();
}

void PlayerOptions::chooseZoom(int percent) {
    if (percent == model_.zoomPercent || !isZoomPercent(percent)) {
        return;
    }
    model_.zoomPercent = percent;
    chosenZoom_ = percent;
    store();
}

void PlayerOptions::zoomIn() {
    const auto larger =
        std::upper_bound(kZoomPercents.begin(), kZoomPercents.end(), model_.zoomPercent);
    if (larger != kZoomPercents.end()) {
        chooseZoom(*larger);
    }
}

void PlayerOptions::zoomOut() {
    const auto smaller =
        std::lower_bound(kZoomPercents.begin(), kZoomPercents.end(), model_.zoomPercent);
    if (smaller != kZoomPercents.begin()) {
        chooseZoom(*std::prev(smaller));
    }
}

void PlayerOptions::store() const {
    Preferences preferences;
    preferences.showCalledNumbers = model_.showCalledNumbers.checked;
    preferences.checkBeforeHandClaim = model_.checkBeforeHandClaim.checked;
    preferences.sounds = model_.sounds.checked;
    preferences.zoomPercent = chosenZoom_;
    // Like the settings file, a failed write costs the player nothing more than the change.
    writePreferences(model_.settingsFolder + kPreferencesFileName, preferences);
}
