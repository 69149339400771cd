// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_game.h"

#include "storage/preferences.h"
#include "storage/settings_file.h"

#include <QDir>

// The seed goes to random first so that every run of a test draws the same cards and calls.
TestGame::TestGame(bool withBridge, quint64 seed) : random(seed), withBridge_(withBridge) {
    // With no bridge the game gets a null chat, as when the bridge library fails to load.
    Environment env{withBridge_ ? &libraryChat : nullptr,
                    ui,
                    clock,
                    random,
                    settingsDir.path(),
                    dataDir.path(),
                    QSize(1920 * 15, 1080 * 15),
                    QString(),
                    &sounds};
    // Set after the braced list, which does not take the speech fake.
    env.speech = &speech;
    // Built but not started: tests may change files or fakes before calling start(), which runs
    // startUp().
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
        // Positions 1..25 of a card map to board cell numbers through Board::cellAt; each mark
        // takes the marker colour that the settings hold at the time of the call.
        board().cell(Board::cellAt(card, p)).mark(settings().markerColour());
    }
}

void TestGame::clearMarks() {
    for (int n = 1; n <= Board::kCells; ++n) {
        board().cell(n).unmark();
    }
}

// The first toggle starts auto mark; a toggle while it runs acts as the second click that stops
// it.
void TestGame::runAutoMarkUntilFetched(int fetches, const std::function<void()>& eachPause) {
    game().toggleAutoMark();
    while (state().autoMark != AutoMarkState::Stopped) {
        // The fetch count is cumulative, so a count reached before this call stops auto mark in
        // the very first pause.
        if (bridge.getAllTextCount >= fetches && state().autoMarkRunning()) {
            game().toggleAutoMark();
        } else if (eachPause && state().autoMarkRunning()) {
            eachPause();
        }
        // False when no timer is pending; breaking here keeps the loop from spinning forever if
        // auto mark never reaches Stopped.
        if (!clock.advanceToNextTimer()) {
            break;
        }
    }
}

void TestGame::finishPauses(const std::function<void()>& eachWake) {
    // Each pass jumps the clock to the next timer, so a chain of timers, each setting the next,
    // runs until none is left.
    while (clock.advanceToNextTimer()) {
        if (eachWake) {
            eachWake();
        }
    }
}
