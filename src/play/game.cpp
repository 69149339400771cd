// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "board/card_generation.h"
#include "board/select_colours.h"
#include "core/app_title.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/text_file.h"
#include "core/user_interface.h"
#include "play/apply_settings.h"
#include "storage/preferences.h"
#include "storage/settings_file.h"

// The constants are Latin-1 char strings and are turned into QString with fromLatin1 where shown.
const char* const Game::kExitWhileAutoMarkMessage =
    "Please wait while I stop Auto Mark. Then Click 'Exit' again.";
const char* const Game::kSettingsNotSavedMessage =
    "Your settings were not saved: the file %1 could not be written.";

// Members are built in their declaration order in game.h, so each member handed to a later one is
// already built, and reordering the declarations would break that. transcript_ and autoMark_ read
// chatSession_.chat(), whose text stays empty when env.chat is null.
Game::Game(const Environment& env)
    : env_(env), chatSession_(env.chat, env.ui),
      transcript_(chat_, chatSession_.chat(), env.ui, env.dataLocation), answers_(chat_, env.clock),
      cues_(state_, settings_, env.sounds), spoken_(state_, chat_, settings_, env.speech),
      calls_(state_, settings_, chat_, chatSession_, transcript_, env.ui, cues_),
      checks_(state_, shows_, settings_, calls_, cues_, env.clock, env.ui),
      editing_(state_, settings_, checks_, env.ui, env.random, env.clock),
      colours_(state_.board, settings_, checks_, env.ui, env.random),
      autoMark_(state_, settings_, chat_, chatSession_.chat(), transcript_, answers_, checks_,
                env.ui, env.clock, spoken_),
      registration_(state_, shows_, settings_, chat_, chatSession_, transcript_, autoMark_, env.ui,
                    env.random, env.clock),
      menus_(settings_, chat_, editing_, autoMark_, transcript_, env.ui),
      savedCards_(state_.board, env.ui, env.dataLocation), options_(settings_) {
    // The lambda keeps this; copying Game is deleted, so the pointer stays valid for autoMark_'s
    // lifetime.
    autoMark_.setNewGameHandler([this] { registration_.hostOpenedNewGame(); });
}

void Game::startUp() {
    // Defaults set before the stored settings are applied below.
    settings_.markerColourText = colourText(kDefaultMarkerColour);
    settings_.lineColourText = colourText(kDefaultLineColour);
    settings_.markInterval = 10;

    chatSession_.open();
    if (!chatSession_.hasChat()) {
        QString text = ChatSession::kNoBridgeMessage;
        if (!env_.bridgeProblem.isEmpty()) {
            // '\r' breaks the line in the message box, as in the other messages.
            text += QStringLiteral("\rReason: ") + env_.bridgeProblem;
        }
        env_.ui.showMessage(text, kAppTitle);
    }

    settings_.window.height = kWindowHeights.back();

    settings_.settingsFolder = settingsFolderFrom(env_.settingsLocation);
    // Left behind by a run that ended in the middle of a save; nothing else would remove them.
    removeUnfinishedWrites(settings_.settingsFolder + kSettingsFileName);
    removeUnfinishedWrites(settings_.settingsFolder + kPreferencesFileName);
    removeUnfinishedWrites(savedCards_.path());
    removeUnfinishedWrites(transcript_.scratchPath());
    applySettings(readSettings(settings_.settingsFolder + kSettingsFileName), settings_, calls_,
                  env_.screenTwips);
    options_.readStored(env_.screenZoomPercent);

    // The board is reset after the settings are applied, so the cells take the stored marker
    // colour. The new cards are drawn afterwards.
    setUpBoard();
    drawNewCards();

    env_.random.reseed(env_.clock.timeOfDay());
    // The first selection colour comes from the source just reseeded from the clock.
    state_.board.selectColour = selectColourFor(env_.random.next());
    env_.ui.focusHostBox();
}

void Game::setUpBoard() {
    Board& board = state_.board;
    for (int h = 1; h <= Board::kHeaders; ++h) {
        board.headerColour(h) = kGrey;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        board.bHeaderColour(c) = kGrey;
        board.card(c).registration = {};
    }
    for (int n = 1; n <= Board::kCells; ++n) {
        // Unlike GameState::clearGame, this leaves the free spots' numbers, the lines and the
        // claims as they are.
        board.resetCell(n, settings_.markerColour());
    }
}

void Game::refreshHostName() {
    // Without a chat, the player is told instead of the host name being refreshed.
    if (!chatSession_.hasChat()) {
        chatSession_.tellNoChat();
        return;
    }
    transcript_.refreshHostName();
}

void Game::pickJackpotGame(const QString& text) {
    // The text is stored first, because jackpotGameChosen shows the pattern of the game now
    // chosen.
    state_.jackpotGame = text;
    checks_.jackpotGameChosen();
}

void Game::toggleAutoMark() {
    if (!chatSession_.hasChat()) {
        chatSession_.tellNoChat();
        return;
    }
    autoMark_.toggleAutoMark();
}

void Game::drawNewCards() {
    ::drawNewCards(state_.board, env_.random, env_.clock);
}

void Game::exitCommand() {
    // autoMarkRunning is false while Stopping, so a second Exit during the pause closes the
    // program.
    if (state_.autoMarkRunning()) {
        autoMark_.askToStop();
        env_.ui.showMessage(QString::fromLatin1(kExitWhileAutoMarkMessage), kAppTitle);
        return;
    }
    closing();
}

void Game::closing() {
    // The process ends even when the settings could not be written; the player is only told.
    env_.ui.hideWindow();
    chatSession_.close();
    const QString path = settings_.settingsFolder + kSettingsFileName;
    if (!writeSettings(path, settingsToStore(settings_))) {
        // The settings folder is already written with the system's separators.
        env_.ui.showMessage(QString::fromLatin1(kSettingsNotSavedMessage).arg(path), kAppTitle);
    }
    env_.ui.endProcess();
}

void Game::toggleSpeakCalls() {
    options_.toggleSpeakCalls();
    // Told after the option flips, so it sees the new value.
    spoken_.optionChanged();
}
