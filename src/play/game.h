// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/model.h"
#include "chatlink/host_answers.h"
#include "chatlink/transcript.h"
#include "core/waits.h"
#include "play/auto_mark.h"
#include "play/calls.h"
#include "play/card_checks.h"
#include "play/card_editing.h"
#include "play/card_saving.h"
#include "play/chat_session.h"
#include "play/colour_picking.h"
#include "play/menu_commands.h"
#include "play/player_options.h"
#include "play/registration.h"
#include "play/sound_cues.h"
#include "play/spoken_calls.h"

#include <QSize>
#include <QString>

class Chat;
class Clock;
class RandomSource;
class SoundOutput;
class SpeechOutput;
class UserInterface;

// What the core needs of the world, handed in at construction.
struct Environment {
    Chat* chat = nullptr; // null: the bridge library could not be loaded
    UserInterface& ui;
    Clock& clock;
    RandomSource& random;
    QString settingsLocation; // where the settings file lives
    QString dataLocation;     // where the saved cards and the scratch file live
    QSize screenTwips{28800, 16200};
    QString bridgeProblem{};       // why the bridge could not be loaded, in the loader's words
    SoundOutput* sounds = nullptr; // null: no cue is heard
    // The size the window is drawn at until the player picks one, from the screen.
    int screenZoomPercent = 100;
    SpeechOutput* speech = nullptr; // null: nothing is said
};

// The program's core: the model and every action of the window. The window forwards the player's
// events here and draws the model afterwards.
class Game {
public:
    static const char* const kExitWhileAutoMarkMessage;
    static const char* const kSettingsNotSavedMessage; // %1: the settings file

    explicit Game(const Environment& env);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Model& model() { return model_; }
    const Model& model() const { return model_; }

    // Runs once, before the window is first shown.
    void startUp();
    // Options, Exit.
    void exitCommand();
    // Hides the window, closes the chat link, writes the settings and ends the process.
    void closing();

    // The control column.
    void refreshHostName();
    void registerSelectedCards() { registration_.registerSelectedCards(); }
    void toggleAutoMark();
    void callBingo() { calls_.callBingoByHand(); }
    void callJackpot() { calls_.callJackpotByHand(); }
    void jackpotGameChosen() { checks_.jackpotGameChosen(); }

    // The cards.
    void pressCell(int cell, MouseButton button) { editing_.pressCell(cell, button); }
    void startDrag(int card) { editing_.startDrag(card); }
    void dropOnCell(int cell) { editing_.dropOnCell(cell); }
    void checkBoxClicked(int card) { editing_.checkBoxClicked(card); }
    void pressHeader(int header, MouseButton button, bool withModifier) {
        colours_.pressHeader(header, button, withModifier);
    }

    // The menus.
    void showCards(int i) { menus_.showCards(i); }
    void drawNewCards();
    void saveCards(int i) { savedCards_.saveCards(i); }
    void restoreCards(int i) { savedCards_.restoreCards(i); }
    void startColourPicking() { colours_.startColourPicking(); }
    void setWindowTitleFromHostBox() { menus_.setWindowTitleFromHostBox(); }
    void toggleBingoAutoCall() { calls_.toggleBingoAutoCall(); }
    void toggleJackpotAutoCall() { calls_.toggleJackpotAutoCall(); }
    void switchAutoCallsOff() { calls_.switchAutoCallsOff(); }
    void switchAutoCallsOn() { calls_.switchAutoCallsOn(); }
    void editGames() { menus_.editGames(); }
    void chooseMarkInterval(int i) { menus_.chooseMarkInterval(i); }
    void startNewGame() { registration_.startNewGame(); }
    void toggleShowCalledNumbers() { options_.toggleShowCalledNumbers(); }
    void calledNumbersClosed() { options_.calledNumbersClosed(); }
    void toggleCheckBeforeHandClaim() { options_.toggleCheckBeforeHandClaim(); }
    void toggleSounds() { options_.toggleSounds(); }
    void toggleSpeakCalls();
    void chooseSpeechVoice(const QString& voice) { options_.chooseSpeechVoice(voice); }
    void chooseSpeechRate(int percent) { options_.chooseSpeechRate(percent); }
    void chooseSpeechVolume(int percent) { options_.chooseSpeechVolume(percent); }
    void chooseZoom(int percent) { options_.chooseZoom(percent); }
    void zoomIn() { options_.zoomIn(); }
    void zoomOut() { options_.zoomOut(); }
    void showAbout() { menus_.showAbout(); }

    ChatSession& chatSession() { return chatSession_; }
    Transcript& transcript() { return transcript_; }
    CardChecks& cardChecks() { return checks_; }
    AutoMark& autoMark() { return autoMark_; }

private:
    void setUpBoard();

    Environment env_;
    Model model_;
    Waits waits_;
    ChatSession chatSession_;
    Transcript transcript_;
    HostAnswers answers_;
    SoundCues cues_;
    SpokenCalls spoken_;
    Calls calls_;
    CardChecks checks_;
    CardEditing editing_;
    ColourPicking colours_;
    AutoMark autoMark_;
    Registration registration_;
    MenuCommands menus_;
    CardSaving savedCards_;
    PlayerOptions options_;
};
