// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/chat_state.h"
#include "chatlink/host_answers.h"
#include "chatlink/transcript.h"
#include "play/auto_mark.h"
#include "play/board_shows.h"
#include "play/calls.h"
#include "play/card_checks.h"
#include "play/card_editing.h"
#include "play/card_saving.h"
#include "play/chat_session.h"
#include "play/colour_picking.h"
#include "play/game_state.h"
#include "play/menu_commands.h"
#include "play/player_options.h"
#include "play/registration.h"
#include "play/settings.h"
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

// The program's core: the game, the settings, what it knows of the chat, and every action of the
// window. The window forwards the player's events here and draws the outcome afterwards.
class Game final : public BoardActions, public ControlActions {
public:
    static const char* const kExitWhileAutoMarkMessage;
    static const char* const kSettingsNotSavedMessage; // %1: the settings file

    explicit Game(const Environment& env);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    ChatState& chat() { return chat_; }
    const ChatState& chat() const { return chat_; }
    // The flash and the jackpot preview under way, drawn over the board.
    const BoardShows& shows() const { return shows_; }

    // Runs once, before the window is first shown.
    void startUp();
    // Options, Exit.
    void exitCommand();
    // Hides the window, closes the chat link, writes the settings and ends the process.
    void closing();

    // The control column.
    void refreshHostName() override;
    void typeHostName(const QString& text) override { chat_.hostName = text; }
    void typeBingoGame(const QString& text) override { state_.bingoGame = text; }
    void typeJackpotGame(const QString& text) override { state_.jackpotGame = text; }
    void pickJackpotGame(const QString& text) override;
    void registerSelectedCards() override { registration_.registerSelectedCards(); }
    void toggleAutoMark() override;
    void callBingo() override { calls_.callByHand(ClaimKind::Bingo); }
    void callJackpot() override { calls_.callByHand(ClaimKind::Jackpot); }
    // The jackpot pattern chosen now shows for a moment.
    void jackpotGameChosen() { checks_.jackpotGameChosen(); }

    // The cards.
    void pressCell(int cell, MouseButton button) override { editing_.pressCell(cell, button); }
    void startDrag(int card) override { editing_.startDrag(card); }
    void dropOnCell(int cell) override { editing_.dropOnCell(cell); }
    void tickCard(int card, bool ticked) override { editing_.tickCard(card, ticked); }
    void checkBoxClicked(int card) { editing_.checkBoxClicked(card); }
    void pressHeader(int header, MouseButton button, bool withModifier) override {
        colours_.pressHeader(header, button, withModifier);
    }

    // The menus.
    void showCards(int i) { menus_.showCards(i); }
    void drawNewCards();
    void saveCards(int i) { savedCards_.saveCards(i); }
    void restoreCards(int i) { savedCards_.restoreCards(i); }
    void startColourPicking() { colours_.startColourPicking(); }
    void setWindowTitleFromHostBox() { menus_.setWindowTitleFromHostBox(); }
    void toggleBingoAutoCall() { calls_.toggleAutoCall(ClaimKind::Bingo); }
    void toggleJackpotAutoCall() { calls_.toggleAutoCall(ClaimKind::Jackpot); }
    void switchAutoCallsOff() { calls_.switchAutoCalls(false); }
    void switchAutoCallsOn() { calls_.switchAutoCalls(true); }
    void editGames() { menus_.editGames(); }
    void chooseMarkInterval(int i) { menus_.chooseMarkInterval(i); }
    void startNewGame() { registration_.startNewGame(); }
    void toggleShowCalledNumbers() { options_.toggleShowCalledNumbers(); }
    void calledNumbersClosed() { options_.calledNumbersClosed(); }
    void toggleCheckBeforeHandClaim() { options_.toggleCheckBeforeHandClaim(); }
    void toggleRegisterAgainAtEachNewGame() { options_.toggleRegisterAgainAtEachNewGame(); }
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
    GameState state_;
    BoardShows shows_;
    Settings settings_;
    ChatState chat_;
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
