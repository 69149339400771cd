#include "player_options.h"

#include "board/model.h"
#include "storage/preferences.h"

void PlayerOptions::readStored() {
    const Preferences stored = readPreferences(model_.settingsFolder + kPreferencesFileName);
    model_.showCalledNumbers.checked = stored.showCalledNumbers;
    model_.checkBeforeHandClaim.checked = stored.checkBeforeHandClaim;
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

void PlayerOptions::store() const {
    Preferences preferences;
    preferences.showCalledNumbers = model_.showCalledNumbers.checked;
    preferences.checkBeforeHandClaim = model_.checkBeforeHandClaim.checked;
    // Like the settings file, a failed write costs the player nothing more than the change.
    writePreferences(model_.settingsFolder + kPreferencesFileName, preferences);
}
