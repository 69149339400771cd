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
    model_.speakCalls.checked = stored.speakCalls;
    model_.speechVoice = stored.speechVoice;
    model_.speechRate = stored.speechRate;
    model_.speechVolume = stored.speechVolume;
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

void PlayerOptions::toggleSpeakCalls() {
    model_.speakCalls.checked = !model_.speakCalls.checked;
    store();
}

void PlayerOptions::chooseSpeechVoice(const QString& voice) {
    if (voice != model_.speechVoice) {
        model_.speechVoice = voice;
        store();
    }
}

void PlayerOptions::chooseSpeechRate(int percent) {
    if (percent != model_.speechRate &&
        std::find(kSpeechRates.begin(), kSpeechRates.end(), percent) != kSpeechRates.end()) {
        model_.speechRate = percent;
        store();
    }
}

void PlayerOptions::chooseSpeechVolume(int percent) {
    if (percent != model_.speechVolume &&
        std::find(kSpeechVolumes.begin(), kSpeechVolumes.end(), percent) != kSpeechVolumes.end()) {
        model_.speechVolume = percent;
        store();
    }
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
    preferences.speakCalls = model_.speakCalls.checked;
    preferences.speechVoice = model_.speechVoice;
    preferences.speechRate = model_.speechRate;
    preferences.speechVolume = model_.speechVolume;
    // Like the settings file, a failed write costs the player nothing more than the change.
    writePreferences(model_.settingsFolder + kPreferencesFileName, preferences);
}
