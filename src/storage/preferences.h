// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <optional>

// The paces and loudness the calls can be spoken at, in percent: the rate from the engine's
// slowest (-100) to its fastest (100), the volume of the engine's full volume.
inline constexpr std::array<int, 3> kSpeechRates{-40, 0, 40};
inline constexpr std::array<int, 4> kSpeechVolumes{25, 50, 75, 100};

// Options beyond the nine of the settings file, kept in a file of their own so that file keeps
// its layout. Every option starts as its default; the file holds what the player changed.
struct Preferences {
    bool showCalledNumbers = false;
    bool checkBeforeHandClaim = false;
    // The ticked cards go to the host again by themselves whenever it opens a game.
    bool registerAgainAtEachNewGame = false;
    bool sounds = true;
    // One of 100, 125, 150 and 200; none until the player picks one, and the screen decides.
    std::optional<int> zoomPercent{};
    bool speakCalls = false;
    QString speechVoice; // empty: the engine's default voice
    int speechRate = 0;
    int speechVolume = 100;

    bool operator==(const Preferences&) const = default;
};

inline const QString kPreferencesFileName = QStringLiteral("bingocard.ini");

// A missing or unreadable file, or one that is no regular file, gives the defaults; so does any
// key that is missing or does not read as its type.
Preferences readPreferences(const QString& path);
// Writes every option atomically, the zoom only when there is one; false when the file could not
// be written (the old one stays).
bool writePreferences(const QString& path, const Preferences& preferences);
