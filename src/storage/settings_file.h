// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// The nine settings kept between runs, as far as the file could be read. Reading stops at the
// first line that fails; what came before it is kept.
struct StoredSettings {
    std::optional<int> top;
    std::optional<int> left;
    std::optional<int> height;
    std::optional<QString> title; // only when the line holds more than spaces
    std::optional<QString> markerColour;
    std::optional<QString> lineColour;
    std::optional<bool> bingoAutoCall;
    std::optional<bool> jackpotAutoCall;
    std::optional<int> markInterval;
};

inline const QString kSettingsFileName = QStringLiteral("VOVodav.ini");

// Stand-in for the system folder the settings were once kept in: the per-user configuration
// folder of this program, created when missing.
QString defaultSettingsLocation();
// The folder with a separator at its end, added only when missing.
QString settingsFolderFrom(const QString& settingsLocation);

// A missing file, or one that is no regular file, reads as nothing at all.
StoredSettings readSettings(const QString& path);
StoredSettings readSettings(QIODevice& device);
// The nine lines as written: code page 1252, each line ended by CR LF. A position left out is
// written as 0, the system's placement.
QByteArray settingsBytes(const StoredSettings& settings);
// Writes the file atomically; false when it could not be written (the old file stays whole).
bool writeSettings(const QString& path, const StoredSettings& settings);
