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
#include "rules/card.h"
#include "storage/preferences.h"
#include "storage/settings_file.h"

const char* const Game::kExitWhileAutoMarkMessage =
    "Please wait while I stop Auto Mark. Then Click 'Exit' again.";
const char* const Game::kSettingsNotSavedMessage =
    "Your settings were not saved: the file %1 could not be written.";

Game::Game(const Environment& env)
    : env_(env), waits_(env.ui, env.clock), chatSession_(env.chat, env.ui),
      transcript_(model_, chatSession_.chat(), env.ui, env.dataLocation),
      answers_(model_, env.clock), cues_(model_, env.sounds), spoken_(model_, env.speech),
      calls_(model_, chatSession_, transcript_, env.ui, cues_),
      checks_(model_, calls_, waits_, cues_),
      editing_(model_, checks_, env.ui, env.random, env.clock),
      colours_(model_, checks_, env.ui, env.random),
      autoMark_(model_, chatSession_.chat(), transcript_, answers_, checks_, env.ui, waits_,
                spoken_),
      registration_(model_, chatSession_, transcript_, env.ui, waits_, env.random, env.clock),
      menus_(model_, editing_, transcript_, env.ui), savedCards_(model_, env.ui, env.dataLocation),
      options_(model_) {}

void Game::startUp() {
    model_.markerColourText = colourText(kDefaultMarkerColour);
    model_.lineColourText = colourText(kDefaultLineColour);
    model_.markInterval = 10;

    chatSession_.open();
    if (!chatSession_.hasChat()) {
        QString text = ChatSession::kNoBridgeMessage;
        if (!env_.bridgeProblem.isEmpty()) {
            text += QStringLiteral("\rReason: ") + env_.bridgeProblem;
        }
        env_.ui.showMessage(text, kAppTitle);
    }

    model_.window.height = kWindowHeights.back();
    model_.window.width = 2600;

    model_.settingsFolder = settingsFolderFrom(env_.settingsLocation);
    // Left behind by a run that ended in the middle of a save; nothing else would remove them.
    removeUnfinishedWrites(model_.settingsFolder + kSettingsFileName);
    removeUnfinishedWrites(model_.settingsFolder + kPreferencesFileName);
    removeUnfinishedWrites(savedCards_.path());
    removeUnfinishedWrites(transcript_.scratchPath());
    applySettings(readSettings(model_.settingsFolder + kSettingsFileName), model_, calls_,
                  env_.screenTwips);
    options_.readStored(env_.screenZoomPercent);

    menus_.chooseMarkInterval(model_.markInterval);
    setUpBoard();
    drawNewCards();

    env_.random.reseed(env_.clock.timeOfDay());
    model_.selectedHeaderColour = selectColourFor(env_.random.next());

    checks_.fillGameLists();

    // The tables.
    colours_.fillPalette();
    transcript_.fillCallTexts();
    for (int h = 1; h <= Board::kHeaders; ++h) {
        model_.board.header(h).toolTip =
            QStringLiteral("You may drag the 'B' to another card to change card order");
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        model_.board.bHeaderColour(c) = kGrey;
    }
    env_.ui.focusHostBox();
}

void Game::setUpBoard() {
    for (int h = 1; h <= Board::kHeaders; ++h) {
        auto& header = model_.board.header(h);
        header.caption = QLatin1Char(columnLetter((h - 1) % 5 + 1));
        header.background = kGrey;
    }
    for (int n = 1; n <= Board::kCells; ++n) {
        auto& cell = model_.board.cell(n);
        cell.foreground = kBlack;
        model_.board.resetCell(n, model_.markerColourText);
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        model_.board.checkBox(c).caption = QStringLiteral("Select Card %1").arg(c);
    }
}

void Game::refreshHostName() {
    if (!chatSession_.hasChat()) {
        chatSession_.tellNoChat();
        return;
    }
    transcript_.refreshHostName();
}

void Game::toggleAutoMark() {
    if (!chatSession_.hasChat()) {
        chatSession_.tellNoChat();
        return;
    }
    autoMark_.toggleAutoMark();
}

void Game::drawNewCards() {
    ::drawNewCards(model_, env_.random, env_.clock);
}

void Game::exitCommand() {
    if (model_.autoMarkRunning()) {
        model_.autoMarkCaption = QStringLiteral("Start Auto Mark");
        env_.ui.showMessage(QString::fromLatin1(kExitWhileAutoMarkMessage), kAppTitle);
        return;
    }
    closing();
}

void Game::closing() {
    env_.ui.hideWindow();
    chatSession_.close();
    const QString path = model_.settingsFolder + kSettingsFileName;
    if (!writeSettings(path, model_)) {
        // The settings folder is already written with the system's separators.
        env_.ui.showMessage(QString::fromLatin1(kSettingsNotSavedMessage).arg(path), kAppTitle);
    }
    env_.ui.endProcess();
}

void Game::toggleSpeakCalls() {
    options_.toggleSpeakCalls();
    spoken_.optionChanged();
}
