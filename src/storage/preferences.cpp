// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include "core/text_file.h"
#include "core/window_sizes.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kShowCalledNumbers = QStringLiteral("Options/ShowCalledNumbers");
const QString kCheckBeforeHandClaim = QStringLiteral("Options/CheckBeforeHandClaim");
const QString kRegisterAgainAtEachNewGame = QStringLiteral("Options/RegisterAgainAtEachNewGame");
const QString kSounds = QStringLiteral("Options/Sounds");
const QString kZoom = QStringLiteral("Options/Zoom");

// Only "true" and "false" are taken: a hand-edited "yes" leaves the default rather than guess.
bool readBool(const QSettings& file, const QString& key, bool fallback) {
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true")) {
        return true;
    }
    if (text == QLatin1String("false")) {
        return false;
    }
    return fallback;
}

// A size the window is never drawn at is no size at all.
std::optional<int> readZoom(const QSettings& file) {
    bool isNumber = false;
    const int percent = file.value(kZoom).toString().trimmed().toInt(&isNumber);
    if (isNumber && isZoomPercent(percent)) {
        return percent;
    }
    return std::nullopt;
}
} // namespace

Preferences readPreferences(const QString& path) {
    Preferences preferences;
    // A pipe or a device in the file's place could block the reading for ever.
    if (!QFileInfo(path).isFile()) {
        return preferences;
    }
    const QSettings file(path, QSettings::IniFormat);
    preferences.showCalledNumbers =
        readBool(file, kShowCalledNumbers, preferences.showCalledNumbers);
    preferences.checkBeforeHandClaim =
        readBool(file, kCheckBeforeHandClaim, preferences.checkBeforeHandClaim);
    preferences.registerAgainAtEachNewGame =
        readBool(file, kRegisterAgainAtEachNewGame, preferences.registerAgainAtEachNewGame);
    preferences.sounds = readBool(file, kSounds, preferences.sounds);
    preferences.zoomPercent = readZoom(file);
    return preferences;
}

bool writePreferences(const QString& path, const Preferences& preferences) {
    // Keys of a newer version of the program stay.
    return writeIniFile(path, [&](QSettings& file) {
        file.setValue(kShowCalledNumbers, preferences.showCalledNumbers);
        file.setValue(kCheckBeforeHandClaim, preferences.checkBeforeHandClaim);
        file.setValue(kRegisterAgainAtEachNewGame, preferences.registerAgainAtEachNewGame);
        file.setValue(kSounds, preferences.sounds);
        if (preferences.zoomPercent) {
            file.setValue(kZoom, *preferences.zoomPercent);
        }
    });
}
