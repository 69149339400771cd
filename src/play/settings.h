// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"
#include "core/window_sizes.h"

#include <QString>
#include <optional>

// Where the window stands, in twips. No position means the system's default placement.
struct WindowGeometry {
    std::optional<int> top;
    std::optional<int> left;
    int height = kWindowHeights.back();
    QString caption = QStringLiteral("Kobi Lask Bingo");
};

// An auto-call switch of the Auto Calls menu; its caption tells whether it was ever used.
struct AutoCallSwitch {
    bool on = false;
    bool everSwitched = false;
};

// The player's choices and the window's place: what the settings and preferences files keep.
struct Settings {
    WindowGeometry window;
    // Held as the settings file holds them, as decimal text.
    QString markerColourText = colourText(kDefaultMarkerColour);
    QString lineColourText = colourText(kDefaultLineColour);
    int markInterval = 10; // tenths of a second, 1..20
    AutoCallSwitch bingoAutoCall;
    AutoCallSwitch jackpotAutoCall;
    bool showCalledNumbers = false;
    bool checkBeforeHandClaim = false;
    bool registerAgainAtEachNewGame = false;
    bool sounds = true;
    // Options, Speak the Calls, and how: a voice of the engine (empty: its default), one of
    // kSpeechRates and one of kSpeechVolumes.
    bool speakCalls = false;
    QString speechVoice;
    int speechRate = 0;
    int speechVolume = 100;
    // How large the window is drawn, one of kZoomPercents.
    int zoomPercent = 100;
    QString settingsFolder;

    Colour markerColour() const { return colourFromText(markerColourText, kDefaultMarkerColour); }
    Colour lineColour() const { return colourFromText(lineColourText, kDefaultLineColour); }
};
