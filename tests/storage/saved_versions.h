// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/chat_choice.h"
#include "storage/preferences.h"
#include "storage/settings_file.h"

#include <QDir>

// Saves one of two versions of the settings, the options and the chat choice in the folder, as
// the program's own writers do.
inline void saveVersion(const QDir& folder, bool odd) {
    Preferences preferences;
    preferences.showCalledNumbers = odd;
    preferences.zoomPercent = odd ? 150 : 125;
    writePreferences(folder.filePath(kPreferencesFileName), preferences);

    StoredSettings settings;
    settings.title = odd ? QStringLiteral("Odd") : QStringLiteral("Even");
    writeSettings(folder.filePath(kSettingsFileName), settings);

    ChatChoice choice;
    choice.kind = ChatChoice::Kind::IrcServer;
    choice.host = QStringLiteral("irc.example.org");
    choice.channel = odd ? QStringLiteral("#odd") : QStringLiteral("#even");
    writeChatChoice(folder.path(), choice);
}
