// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

struct Settings;

// The options of the Options menu that live in the preferences file: read at start-up, and
// written each time the player changes one, never otherwise, so that a run that changes none
// leaves no file behind.
class PlayerOptions {
public:
    explicit PlayerOptions(Settings& settings) : settings_(settings) {}

    // Needs the settings folder, so it runs after the settings file is read. A zoom the player
    // never picked is the screen's.
    void readStored(int screenZoomPercent);
    void toggleShowCalledNumbers();
    // The player closed the Called Numbers window itself.
    void calledNumbersClosed();
    void toggleCheckBeforeHandClaim();
    void toggleRegisterAgainAtEachNewGame();
    void toggleSounds();
    void toggleSpeakCalls();
    // A voice name of the engine, empty for its default; one of kSpeechRates; one of
    // kSpeechVolumes. Anything else is ignored.
    void chooseSpeechVoice(const QString& voice);
    void chooseSpeechRate(int percent);
    void chooseSpeechVolume(int percent);
    // One of kZoomPercents; anything else is ignored.
    void chooseZoom(int percent);
    // The next size up or down, at most 200 % and at least 100 %.
    void zoomIn();
    void zoomOut();

private:
    void store() const;

    Settings& settings_;
    // Written only once picked, so that a screen's own size goes on deciding until then.
    std::optional<int> chosenZoom_;
};
