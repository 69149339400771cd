// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the program's files over and over, two versions in turn, until it is killed:
//   keep_saving SETTINGS_FOLDER
// It says "saving" once the first round is on the disk.
#include "board/model.h"
#include "irc/chat_address.h"
#include "storage/preferences.h"
#include "storage/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (long round = 0;; ++round) {
        const bool odd = round % 2 == 1;
        Preferences preferences;
        preferences.showCalledNumbers = odd;
        preferences.zoomPercent = odd ? 150 : 125;
        writePreferences(folder.filePath(kPreferencesFileName), preferences);

        Model model;
        model.window.caption = odd ? QStringLiteral("Odd") : QStringLiteral("Even");
        writeSettings(folder.filePath(kSettingsFileName), model);

        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        choice.host = QStringLiteral("irc.example.org");
        choice.channel = odd ? QStringLiteral("#odd") : QStringLiteral("#even");
        writeChatChoice(folder.path(), choice);
        if (round == 1) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
