// SPDX-License-Identifier: GPL-3.0-or-later
#include "player_options.h"

#include "play/settings.h"
#include "storage/preferences.h"

#include <algorithm>

// Each option is copied from the preferences file into the settings. The zoom has three sources:
// the stored value when the file has one, else the screen's percent if it is one of kZoomPercents,
// else 100. For example, a screen at 137 that is not in the list gives 100, and chosenZoom_ stays
// empty.
void PlayerOptions::readStored(int screenZoomPercent) {
    const Preferences stored = readPreferences(settings_.settingsFolder + kPreferencesFileName);
    settings_.showCalledNumbers = stored.showCalledNumbers;
    settings_.checkBeforeHandClaim = stored.checkBeforeHandClaim;
    settings_.registerAgainAtEachNewGame = stored.registerAgainAtEachNewGame;
    settings_.sounds = stored.sounds;
    settings_.speakCalls = stored.speakCalls;
    settings_.speechVoice = stored.speechVoice;
    settings_.speechRate = stored.speechRate;
    settings_.speechVolume = stored.speechVolume;
    // The optional is kept as read, so a later store() writes back a zoom only if one was stored
    // or picked, never the screen's.
    chosenZoom_ = stored.zoomPercent;
    settings_.zoomPercent =
        stored.zoomPercent.value_or(isZoomPercent(screenZoomPercent) ? screenZoomPercent : 100);
}

// Every toggle flips one flag and then rewrites the whole file through store().
void PlayerOptions::toggleShowCalledNumbers() {
    settings_.showCalledNumbers = !settings_.showCalledNumbers;
    store();
}

void PlayerOptions::calledNumbersClosed() {
    // A close while the option is already off writes nothing, so the file is not touched for a
    // no-change.
    if (settings_.showCalledNumbers) {
        settings_.showCalledNumbers = false;
        store();
    }
}

void PlayerOptions::toggleCheckBeforeHandClaim() {
    settings_.checkBeforeHandClaim = !settings_.checkBeforeHandClaim;
    store();
}

void PlayerOptions::toggleRegisterAgainAtEachNewGame() {
    settings_.registerAgainAtEachNewGame = !settings_.registerAgainAtEachNewGame;
    store();
}

void PlayerOptions::toggleSounds() {
    settings_.sounds = !settings_.sounds;
    store();
}

void PlayerOptions::toggleSpeakCalls() {
    settings_.speakCalls = !settings_.speakCalls;
    store();
}

void PlayerOptions::chooseSpeechVoice(const QString& voice) {
    // An unchanged voice causes no write.
    if (voice != settings_.speechVoice) {
        settings_.speechVoice = voice;
        store();
    }
}

void PlayerOptions::chooseSpeechRate(int percent) {
    // Both conditions must hold: a percent equal to the current rate, or one missing from
    // kSpeechRates, is dropped without a write.
    if (percent != settings_.speechRate &&
        std::find(kSpeechRates.begin(), kSpeechRates.end(), percent) != kSpeechRates.end()) {
        settings_.speechRate = percent;
        store();
    }
}

void PlayerOptions::chooseSpeechVolume(int percent) {
    if (percent != settings_.speechVolume &&
        std::find(kSpeechVolumes.begin(), kSpeechVolumes.end(), percent) != kSpeechVolumes.end()) {
        settings_.speechVolume = percent;
        store();
    }
}

void PlayerOptions::chooseZoom(int percent) {
    // Both the shown zoom and chosenZoom_ change together, so from here on the file carries the
    // player's pick instead of leaving the choice to the screen.
    if (percent == settings_.zoomPercent || !isZoomPercent(percent)) {
        return;
    }
    settings_.zoomPercent = percent;
    chosenZoom_ = percent;
    store();
}

void PlayerOptions::zoomIn() {
    // upper_bound gives the first entry strictly above the current zoom, which relies on
    // kZoomPercents being sorted. It works even when the current zoom falls between two entries.
    // At the largest entry it returns end() and nothing happens.
    const auto larger =
        std::upper_bound(kZoomPercents.begin(), kZoomPercents.end(), settings_.zoomPercent);
    if (larger != kZoomPercents.end()) {
        chooseZoom(*larger);
    }
}

void PlayerOptions::zoomOut() {
    // lower_bound gives the first entry not below the current zoom; the one before it is the
    // largest entry strictly below. If the list held 100, 125 and 150, a zoom of 125 would step to
    // 100, and at 100 the iterator is begin(), so nothing happens.
    const auto smaller =
        std::lower_bound(kZoomPercents.begin(), kZoomPercents.end(), settings_.zoomPercent);
    if (smaller != kZoomPercents.begin()) {
        chooseZoom(*std::prev(smaller));
    }
}

// Every option is written each time, not just the one that changed; the zoom is taken from
// chosenZoom_, so an unpicked zoom stays absent from the file.
void PlayerOptions::store() const {
    Preferences preferences;
    preferences.showCalledNumbers = settings_.showCalledNumbers;
    preferences.checkBeforeHandClaim = settings_.checkBeforeHandClaim;
    preferences.registerAgainAtEachNewGame = settings_.registerAgainAtEachNewGame;
    preferences.sounds = settings_.sounds;
    preferences.zoomPercent = chosenZoom_;
    preferences.speakCalls = settings_.speakCalls;
    preferences.speechVoice = settings_.speechVoice;
    preferences.speechRate = settings_.speechRate;
    preferences.speechVolume = settings_.speechVolume;
    // Like the settings file, a failed write costs the player nothing more than the change.
    writePreferences(settings_.settingsFolder + kPreferencesFileName, preferences);
}
