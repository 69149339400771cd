// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sounds.h"
#include "core/user_interface.h"
#include "play/game.h"
#include "storage/chat_choice.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class BoardLabel;
class IrcConnection;
class CalledNumbersWindow;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SoundPlayer;
class Speaker;
class SpeechMenu;
class ZoomedIndicatorStyle;

// The program's one window. It draws the model of the core and forwards the player's actions to
// it; it holds no rule of the game. It is also the user-interface port of the core: message
// boxes, focus and the nested waits; and its sound port, which plays the cues. Tests override the
// message boxes, the process end and the sounds.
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
    // must outlive the window) its state shows at the right of the menu bar, and an outage is
    // told once in a message box. Called before start().
    void setChatConnection(const ChatChoice& choice, IrcConnection* connection = nullptr);

    Game& game() { return *game_; }
    // Brings every widget in line with the model, setting only what differs.
    void sync();

    // Widgets, by the names players and tests know them.
    BoardLabel* cellWidget(int cell) const { return cells_.at(cell - 1); }
    BoardLabel* headerWidget(int header) const { return headers_.at(header - 1); }
    BoardLabel* bHeaderWidget(int card) const { return bHeaders_.at(card - 1); }
    QCheckBox* checkBoxWidget(int card) const { return checkBoxes_.at(card - 1); }
    QPushButton* hostButton = nullptr;
    QLineEdit* hostBox = nullptr;
    QLabel* gameLabel = nullptr;
    QComboBox* bingoGameBox = nullptr;
    QLabel* jackpotLabel = nullptr;
    QComboBox* jackpotGameBox = nullptr;
    QLabel* calledCountLabel = nullptr;
    QPushButton* registerButton = nullptr;
    QPushButton* autoMarkButton = nullptr;
    QPushButton* bingoButton = nullptr;
    QPushButton* jackpotButton = nullptr;
    // The IRC connection's state, at the right of the menu bar; hidden without IRC.
    QLabel* chatStateLabel = nullptr;
    // Options, Show Called Numbers: shown while the item is checked.
    CalledNumbersWindow* calledNumbersWindow = nullptr;
    // Every menu item, by its name ("exit", "showCards2", "markInterval10", "zoom150", ...).
    QAction* menuAction(const QString& name) const;
    // The voice that says the calls while Options, Speak the Calls is checked.
    Speaker& speaker() const { return *speaker_; }
    // The size the widgets are drawn at, in percent: the model's zoom once synced.
    int shownZoomPercent() const { return shownZoom_; }
    // The list Help, Keys shows.
    static const char* const kKeysMessage;

    // UserInterface
    void showMessage(const QString& text, const QString& title) override;
    void showNotice(const QString& text) override;
    bool askYesNo(const QString& text, const QString& title) override;
    void focusHostBox() override;
    void pumpEvents(int maxMs) override;
    void dropInputGivenUntilNow() override;
    void hideWindow() override;
    void endProcess() override;

    // SoundOutput: the cues, through the sound device.
    void play(Sound sound) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Which font a control is drawn in, at every zoom.
    enum class FontKind { Window, SansBold, Serif };
    struct Placement {
        QWidget* widget;
        QRect twips; // at 100 %
        std::optional<FontKind> font;
    };

    void buildCards(QWidget* central);
    void buildControlColumn(QWidget* central);
    void buildMenus();
    QAction* addMenuAction(QMenu* menu, const QString& name, const QString& caption,
                           std::function<void()> action, bool checkable = false);
    // The Called Numbers window and the check boxes' tooltips, only while the window is wanted.
    void syncCalledNumbers();
    // Runs a player's action in the core, then draws its outcome.
    void act(const std::function<void()>& action);
    // The drag of a card by its B header: started by a press, ended by the next release.
    void beginDrag();
    void endDrag(QPoint globalPosition);
    void openChatConnectionDialog();
    void showChatState();
    // The window's inside, menu bar included, that shows the first cards and the control column.
    QSize insideSizeShowing(int cards) const;
    // Gives a widget its place in twips at 100 % and its font, and draws it at the current zoom.
    void place(QWidget* widget, QRect twips, std::optional<FontKind> font);
    // Lays out and draws every widget, the menus and the Called Numbers window at a zoom.
    void applyZoom(int percent);
    QFont fontFor(FontKind kind) const;
    void buildShortcuts();
    // Arrow keys and Space on a cell that has the keyboard focus.
    bool cellKey(int cell, const QKeyEvent& event);
    // Makes a cell the one the keyboard reaches with Tab, and gives it the focus if asked.
    void setKeyboardCell(int cell, bool focus);
    void showKeys();

    std::unique_ptr<Game> game_;
    std::array<BoardLabel*, Board::kCells> cells_{};
    std::array<BoardLabel*, Board::kHeaders> headers_{}; // placeholders stay null: never shown
    std::array<BoardLabel*, Board::kCards> bHeaders_{};
    std::array<QCheckBox*, Board::kCards> checkBoxes_{};
    std::vector<Placement> placements_;
    int shownZoom_ = 100;
    QFont chatStateFont_;                            // at 100 %
    ZoomedIndicatorStyle* indicatorStyle_ = nullptr; // made at the first zoom past 100 %
    // The cell Tab reaches after the check boxes; arrow keys move it.
    int keyboardCell_ = 1;
    SoundPlayer* soundPlayer_;
    Speaker* speaker_;
    std::unique_ptr<SpeechMenu> speechMenu_;
    std::map<QString, QAction*> actions_;
    bool dragging_ = false;
    QString settingsLocation_;
    ChatChoice chatChoice_;
    IrcConnection* chat_ = nullptr;
    bool chatStateDue_ = false; // the corner is to show the connection anew, at the next turn
};
