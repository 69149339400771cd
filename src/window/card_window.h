// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chat_problem_box.h"
#include "core/sounds.h"
#include "core/user_interface.h"
#include "placement.h"
#include "play/game.h"
#include "storage/chat_choice.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class BoardLabel;
class BoardView;
class CardMenus;
class CalledNumbersWindow;
class ChatStateLabel;
class ControlColumn;
class IrcConnection;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SoundPlayer;
class Speaker;
class ZoomedIndicatorStyle;

// The program's one window: a shell around the board view and the control column, with the
// menus, the window's place and size, and the zoom. It holds no rule of the game. It is also the
// user-interface port of the core (message boxes, focus, drawing what the game's timers changed)
// and its sound port, which plays the cues. Tests override the message boxes, the process end and
// the sounds.
class CardWindow : public QMainWindow, public UserInterface, public SoundOutput {
public:
    // chat must outlive the window; bridgeProblem: why the bridge library could not be loaded,
    // when chat is null.
    CardWindow(Chat* chat, Clock& clock, RandomSource& random, QString settingsLocation,
               QString dataLocation, QString bridgeProblem = QString(), QWidget* parent = nullptr);
    ~CardWindow() override;

    // Runs the core's start-up, draws the result and shows the window on top of all others.
    void start();
    // The chat connection in use, for the dialog to start from; with an IRC connection (which
    // must outlive the window, or be replaced by another first) its state shows at the right of
    // the menu bar, and an outage is told once in a message box. Called before start(), and
    // again when the connection changes.
    void setChatConnection(const ChatChoice& choice, IrcConnection* connection = nullptr);
    // What takes the card to another IRC channel while it runs; the new connection. Without
    // one, a new choice applies at the next start.
    using ChatChanger = std::function<IrcConnection*(const IrcSettings& settings)>;
    void setChatChanger(ChatChanger changer) { chatChanger_ = std::move(changer); }

    Game& game() { return *game_; }
    // Brings every widget in line with the game.
    void sync();

    // Widgets, by the names players and tests know them.
    BoardLabel* cellWidget(int cell) const;
    // Null for the hidden placeholders, which are never shown.
    BoardLabel* headerWidget(int header) const;
    BoardLabel* bHeaderWidget(int card) const;
    QCheckBox* checkBoxWidget(int card) const;
    QPushButton* hostButton() const;
    QLineEdit* hostBox() const;
    QLabel* gameLabel() const;
    QComboBox* bingoGameBox() const;
    QLabel* jackpotLabel() const;
    QComboBox* jackpotGameBox() const;
    QLabel* calledCountLabel() const;
    QPushButton* registerButton() const;
    QPushButton* autoMarkButton() const;
    QPushButton* bingoButton() const;
    QPushButton* jackpotButton() const;
    // The IRC connection's state, at the right of the menu bar; hidden without IRC.
    QLabel* chatStateLabel() const;
    // Options, Show Called Numbers: shown while the item is checked.
    CalledNumbersWindow* calledNumbersWindow() const { return calledNumbersWindow_; }
    // Every menu item, by its name ("exit", "showCards2", "markInterval10", "zoom150", ...).
    QAction* menuAction(const QString& name) const;
    // The voice that says the calls while Options, Speak the Calls is checked.
    Speaker& speaker() const { return *speaker_; }
    // The size the widgets are drawn at, in percent: the chosen zoom once synced.
    int shownZoomPercent() const { return placement_.zoomPercent(); }
    // The list Help, Keys shows.
    static const char* const kKeysMessage;

    // UserInterface
    void showMessage(const QString& text, const QString& title) override;
    void showNotice(const QString& text, const NoticeAction& action = {}) override;
    bool askYesNo(const QString& text, const QString& title) override;
    void focusHostBox() override;
    void showChanges() override;
    bool boxOpen() const override;
    void dropInputGivenUntilNow() override;
    void hideWindow() override;
    void endProcess() override;

    // SoundOutput: the cues, through the sound device.
    void play(Sound sound) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The Called Numbers window and the check boxes' tooltips, only while the window is wanted.
    void syncCalledNumbers();
    // Runs a player's action in the core, then draws its outcome.
    void act(const std::function<void()>& action);
    void openChatConnectionDialog();
    // In one box at a time, never one inside another: a problem while the box stands changes its
    // text, and one told within the last minute (a storm of kicks) opens none again.
    void tellChatProblem(const QString& description);
    // The window's inside, menu bar included, that shows the first cards and the control column.
    QSize insideSizeShowing(int cards) const;
    // Lays out and draws every widget, the menus and the Called Numbers window at a zoom.
    void applyZoom(int percent);
    void buildShortcuts();
    void showKeys();

    std::unique_ptr<Game> game_;
    Placement placement_;
    BoardView* board_ = nullptr;
    ControlColumn* column_ = nullptr;
    std::unique_ptr<CardMenus> menus_;
    ChatStateLabel* chatState_ = nullptr;
    CalledNumbersWindow* calledNumbersWindow_ = nullptr;
    ZoomedIndicatorStyle* indicatorStyle_ = nullptr; // made at the first zoom past 100 %
    SoundPlayer* soundPlayer_;
    Speaker* speaker_;
    QString settingsLocation_;
    ChatChoice chatChoice_;
    IrcConnection* chat_ = nullptr;
    Clock& clock_;
    ChatProblemBox problemBox_;
    int boxesOpen_ = 0;
    ChatChanger chatChanger_;
};
