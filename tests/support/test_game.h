// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/library_chat.h"
#include "core/random_source.h"
#include "fake_bridge.h"
#include "fake_clock.h"
#include "fake_sounds.h"
#include "fake_speech.h"
#include "fake_ui.h"
#include "play/captions.h"
#include "play/game.h"
#include "support/painted_cell.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A whole core with fakes around it: a fixed random seed, a fake clock, a fake bridge and a fake
// user interface, and temporary folders for the settings and the data (saved cards, scratch file).
class TestGame {
public:
    // withBridge false: as if the bridge library could not be loaded.
    explicit TestGame(bool withBridge = true, quint64 seed = 12345);

    // Runs start-up; the game is usable after it.
    Game& start();
    Game& game() { return *game_; }
    GameState& state() { return game_->state(); }
    Board& board() { return game_->state().board; }
    Settings& settings() { return game_->settings(); }
    ChatState& chat() { return game_->chat(); }

    QString settingsPath() const;
    QString preferencesPath() const;
    QString dataPath(const QString& name) const;

    // Marks the given positions (1..25) of a card, leaving every other cell as it is.
    void mark(int card, std::initializer_list<int> positions);
    // Unmarks every cell of the board, free spots included.
    void clearMarks();
    // Starts auto mark and stops it, as a second click would, in the first pause once the chat was
    // fetched `fetches` times in all; returns when the pause is over. eachPause runs at the start
    // of the other pauses.
    void runAutoMarkUntilFetched(int fetches, const std::function<void()>& eachPause = {});
    // Lets time pass until no timer of the game runs: a flash, a preview, a new game's pause are
    // over. eachWake runs after each wake-up. Not while auto mark runs, which never ends.
    void finishPauses(const std::function<void()>& eachWake = {});

    QStringList log; // bridge calls and interface events, in order
    FakeClock clock;
    FakeUi ui{&log};
    FakeBridge bridge{&log};
    LibraryChat libraryChat{bridge, clock};
    FakeSounds sounds;
    FakeSpeech speech;
    RandomSource random;
    QTemporaryDir settingsDir;
    QTemporaryDir dataDir;

private:
    bool withBridge_;
    std::unique_ptr<Game> game_;
};
