// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_game.h"

#include "storage/preferences.h"
#include "storage/settings_file.h"

#include <QDir>

TestGame::TestGame(bool withBridge, quint64 seed) : random(seed), withBridge_(withBridge) {
    Environment env{withBridge_ ? &chat : nullptr,
                    ui,
                    clock,
                    random,
                    settingsDir.path(),
                    dataDir.path(),
                    QSize(1920 * 15, 1080 * 15),
                    QString(),
                    &sounds};
    env.speech = &speech;
    game_ = std::make_unique<Game>(env);
}

Game& TestGame::start() {
    game_->startUp();
    return *game_;
}

QString TestGame::settingsPath() const {
    return QDir(settingsDir.path()).filePath(kSettingsFileName);
}

QString TestGame::preferencesPath() const {
    return QDir(settingsDir.path()).filePath(kPreferencesFileName);
}

QString TestGame::dataPath(const QString& name) const {
    return QDir(dataDir.path()).filePath(name);
}

void TestGame::mark(int card, std::initializer_list<int> positions) {
    for (int p : positions) {
        model().board.cell(Board::cellAt(card, p)).background = model().markerColour();
    }
}

void TestGame::clearMarks() {
    for (int n = 1; n <= Board::kCells; ++n) {
        model().board.cell(n).background = kWhite;
    }
}

void TestGame::runAutoMarkUntilFetched(int fetches) {
    ui.onEveryWait = [this, fetches] {
        if (bridge.getAllTextCount >= fetches && model().autoMarkRunning()) {
            game().toggleAutoMark();
        }
    };
    game().toggleAutoMark();
    ui.onEveryWait = nullptr;
}
