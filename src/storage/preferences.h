// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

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

    bool operator==(const Preferences&) const = default;
};

inline const QString kPreferencesFileName = QStringLiteral("bingocard.ini");

// A missing or unreadable file, or one that is no regular file, gives the defaults; so does any
// key that is missing or does not read as its type.
Preferences readPreferences(const QString& path);
// Writes every option atomically, the zoom only when there is one; false when the file could not
// be written (the old one stays).
bool writePreferences(const QString& path, const Preferences& preferences);
