// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include "core/text_file.h"
#include "core/window_sizes.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {
const QString kShowCalledNumbers = QStringLiteral("Options/ShowCalledNumbers");
const QString kCheckBeforeHandClaim = QStringLiteral("Options/CheckBeforeHandClaim");
const QString kRegisterAgainAtEachNewGame = QStringLiteral("Options/RegisterAgainAtEachNewGame");
const QString kSounds = QStringLiteral("Options/Sounds");
const QString kZoom = QStringLiteral("Options/Zoom");
const QString kSpeakCalls = QStringLiteral("Speech/SpeakCalls");
const QString kSpeechVoice = QStringLiteral("Speech/Voice");
const QString kSpeechRate = QStringLiteral("Speech/Rate");
const QString kSpeechVolume = QStringLiteral("Speech/Volume");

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

// Only one of the choices the menu offers; anything else leaves the default.
template <std::size_t N>
int readChoice(const QSettings& file, const QString& key, const std::array<int, N>& choices,
               int fallback) {
    bool isNumber = false;
    const int value = file.value(key).toString().trimmed().toInt(&isNumber);
    return isNumber && std::find(choices.begin(), choices.end(), value) != choices.end() ? value
                                                                                         : fallback;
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
    preferences.speakCalls = readBool(file, kSpeakCalls, preferences.speakCalls);
    preferences.speechVoice = file.value(kSpeechVoice).toString().trimmed();
    preferences.speechRate = readChoice(file, kSpeechRate, kSpeechRates, preferences.speechRate);
    preferences.speechVolume =
        readChoice(file, kSpeechVolume, kSpeechVolumes, preferences.speechVolume);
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
        // Only what the player changed, so that the file of a player who never turned speech on
        // keeps its bytes; a change back to the default removes the key.
        const Preferences defaults;
        const auto setOrRemove = [&](const QString& key, const QVariant& value, bool isDefault) {
            if (isDefault) {
                file.remove(key);
            } else {
                file.setValue(key, value);
            }
        };
        setOrRemove(kSpeakCalls, preferences.speakCalls,
                    preferences.speakCalls == defaults.speakCalls);
        setOrRemove(kSpeechVoice, preferences.speechVoice,
                    preferences.speechVoice == defaults.speechVoice);
        setOrRemove(kSpeechRate, preferences.speechRate,
                    preferences.speechRate == defaults.speechRate);
        setOrRemove(kSpeechVolume, preferences.speechVolume,
                    preferences.speechVolume == defaults.speechVolume);
    });
}
