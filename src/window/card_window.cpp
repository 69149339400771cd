// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_window.h"

#include "board_label.h"
#include "board_view.h"
#include "called_numbers_window.h"
#include "card_menus.h"
#include "chat_connection_dialog.h"
#include "chat_problem_box.h"
#include "chat_state_label.h"
#include "control_column.h"
#include "core/app_title.h"
#include "irc/irc_connection.h"
#include "pictures.h"
#include "play/called_numbers.h"
#include "play/captions.h"
#include "qt_colour.h"
#include "sound_player.h"
#include "speech/speaker.h"
#include "window/chat_password.h"
#include "zoom.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// Below the lowest control shown, as between the rows of cards.
constexpr int kBottomMarginTwips = 15;

// Swallows the player's clicks, keys and wheel turns.
class PlayerInputDropper final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

CardWindow::CardWindow(Chat* chat, Clock& clock, RandomSource& random, QString settingsLocation,
                       QString dataLocation, QString bridgeProblem, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowStaysOnTopHint),
      soundPlayer_(new SoundPlayer(this)), speaker_(new Speaker(Speaker::kDefaultEngines, this)),
      settingsLocation_(settingsLocation), clock_(clock),
      problemBox_(
          this, clock, [this] { sync(); }, [this](bool opened) { boxesOpen_ += opened ? 1 : -1; }) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize screen = primary ? primary->size() : QSize();
    Environment env{
        chat,
        *this,
        clock,
        random,
        std::move(settingsLocation),
        std::move(dataLocation),
        screen.isValid() ? screen * kTwipsPerPixel : QSize(28800, 16200),
        std::move(bridgeProblem),
        this,
        primary ? zoomPercentForScreen(primary->logicalDotsPerInchY(), primary->devicePixelRatio())
                : 100};
    env.speech = speaker_;
    game_ = std::make_unique<Game>(env);
    installBoardLabelAccessibility();

    setObjectName(QStringLiteral("CardWindow"));
    setWindowIcon(windowIcon());
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette p = central->palette();
    p.setColor(QPalette::Window, toQColor(0xC0FFC0));
    central->setPalette(p);
    setCentralWidget(central);
    placement_.applyZoom(100, logicalDpiY());
    const auto redraw = [this] { sync(); };
    board_ = new BoardView(central, placement_, *game_, redraw);
    column_ = new ControlColumn(central, placement_, *game_, redraw);
    board_->continueTabOrderFrom(column_->lastInTabOrder());
    menus_ = std::make_unique<CardMenus>(
        menuBar(), *game_, *speaker_,
        [this](const std::function<void()>& command) { act(command); },
        CardMenus::WindowCommands{[this] { openChatConnectionDialog(); }, [this] { showKeys(); }});
    chatState_ = menus_->chatState();
    buildShortcuts();
    calledNumbersWindow_ = new CalledNumbersWindow(this);
    calledNumbersWindow_->onClosedByPlayer = [this] { act([&] { game_->calledNumbersClosed(); }); };
    // The games typed flow into the game as they are typed, with no action to sync after.
    for (QComboBox* box : {bingoGameBox(), jackpotGameBox()}) {
        connect(box, &QComboBox::currentTextChanged, this, [this] { syncCalledNumbers(); });
    }
    // Drawn at 100 % the way every other size is drawn: on a screen of more or fewer than 96 dots
    // per inch the menus and the Called Numbers window look the same before and after a change
    // of size.
    applyZoom(placement_.zoomPercent());
}

CardWindow::~CardWindow() {
    // Closing and destroying the widgets below sends a focus-out to the focused one, which a game
    // box answers by setting its text. Nothing of that may reach the game, which goes first.
    for (QObject* child : findChildren<QObject*>()) {
        for (const QObject* receiver : {static_cast<QObject*>(this), static_cast<QObject*>(board_),
                                        static_cast<QObject*>(column_)}) {
            disconnect(child, nullptr, receiver, nullptr);
        }
    }
}

BoardLabel* CardWindow::cellWidget(int cell) const {
    return board_->cellWidget(cell);
}
BoardLabel* CardWindow::headerWidget(int header) const {
    return board_->headerWidget(header);
}
BoardLabel* CardWindow::bHeaderWidget(int card) const {
    return board_->bHeaderWidget(card);
}
QCheckBox* CardWindow::checkBoxWidget(int card) const {
    return board_->checkBoxWidget(card);
}
QPushButton* CardWindow::hostButton() const {
    return column_->hostButton();
}
QLineEdit* CardWindow::hostBox() const {
    return column_->hostBox();
}
QLabel* CardWindow::gameLabel() const {
    return column_->gameLabel();
}
QComboBox* CardWindow::bingoGameBox() const {
    return column_->bingoGameBox();
}
QLabel* CardWindow::jackpotLabel() const {
    return column_->jackpotLabel();
}
QComboBox* CardWindow::jackpotGameBox() const {
    return column_->jackpotGameBox();
}
QLabel* CardWindow::calledCountLabel() const {
    return column_->calledCountLabel();
}
QPushButton* CardWindow::registerButton() const {
    return column_->registerButton();
}
QPushButton* CardWindow::autoMarkButton() const {
    return column_->autoMarkButton();
}
QPushButton* CardWindow::bingoButton() const {
    return column_->bingoButton();
}
QPushButton* CardWindow::jackpotButton() const {
    return column_->jackpotButton();
}
QLabel* CardWindow::chatStateLabel() const {
    return chatState_;
}

const char* const CardWindow::kKeysMessage = "Alt+O, Alt+H or F10: open the menus\r"
                                             "Tab after the check boxes: into the cards\r"
                                             "Arrow keys: from cell to cell of the cards shown\r"
                                             "Space: mark or unmark the cell\r"
                                             "Ctrl+B: BINGO!!\r"
                                             "Ctrl+J: JACKPOT!!\r"
                                             "Ctrl+R: Register Selected\r"
                                             "Ctrl+M: start or stop Auto Mark\r"
                                             "Ctrl+plus, Ctrl+minus: larger, smaller\r"
                                             "Ctrl+0: 100 %";

void CardWindow::showKeys() {
    showMessage(QString::fromLatin1(kKeysMessage), kAppTitle);
}

void CardWindow::buildShortcuts() {
    // Window shortcuts, so they work from the host box and the game boxes too: a line edit takes
    // none of these keys for itself.
    const auto shortcut = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* item = new QShortcut(keys, this);
        connect(item, &QShortcut::activated, this, std::move(action));
    };
    // Through the buttons themselves, so a key does just what a click does.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { bingoButton()->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_J), [this] { jackpotButton()->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { registerButton()->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { autoMarkButton()->click(); });
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}) {
        shortcut(keys, [this] { act([&] { game_->zoomIn(); }); });
    }
    shortcut(QKeySequence(QKeySequence::ZoomOut), [this] { act([&] { game_->zoomOut(); }); });
    shortcut(QKeySequence(Qt::Key_F10),
             [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void CardWindow::setChatConnection(const ChatChoice& choice, IrcConnection* connection) {
    if (chat_) {
        chat_->disconnect(this);
    }
    chatChoice_ = choice;
    chat_ = connection;
    if (chat_) {
        // The host answers the player by this name.
        game_->chat().playerNick = chat_->nick();
        connect(chat_, &IrcConnection::nickChanged, this, [this](const QString& nick) {
            game_->chat().playerNick = nick;
            chatState_->refreshSoon();
        });
        // Told from the event loop, not from inside the connection's own handling of the socket.
        connect(chat_, &IrcConnection::problem, this, &CardWindow::tellChatProblem,
                Qt::QueuedConnection);
    }
    chatState_->follow(chat_);
}

void CardWindow::tellChatProblem(const QString& description) {
    chatState_->refreshSoon();
    const QString text =
        chat_ && chat_->isOpen()
            ? description + QStringLiteral("\rThe card keeps trying to connect in the background "
                                           "and reads the channel again once it is back.")
            : description;
    problemBox_.tell(description, text);
}

void CardWindow::openChatConnectionDialog() {
    ChatConnectionDialog dialog(chatChoice_, this);
    // As a message box does, the dialog holds the game's timers until it is closed.
    ++boxesOpen_;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    --boxesOpen_;
    if (!accepted) {
        return;
    }
    const ChatChoice chosen = dialog.choice();
    const bool changed = chosen != chatChoice_;
    chatChoice_ = chosen;
    if (!writeChatChoice(settingsLocation_, chatChoice_)) {
        showMessage(QStringLiteral("The chat connection could not be remembered: the settings "
                                   "folder cannot be written."),
                    kAppTitle);
    }
    if (!changed || chosen.kind != ChatChoice::Kind::IrcServer) {
        return; // a bridge library starts only with the program, as the dialog said
    }
    if (!chatChanger_) {
        showMessage(QStringLiteral("The new chat connection applies at the next start."),
                    kAppTitle);
        return;
    }
    // Kept in memory and in the keyring only, like the one given at start.
    bool cancelled = false;
    const QString password = chatPasswordAtStart(
        chosen, PasswordKeyring(),
        [&] {
            std::optional<QString> asked = askIrcPassword(this, chosen);
            cancelled = !asked;
            return asked;
        },
        [this](const QString& problem) { showMessage(problem, kAppTitle); });
    if (cancelled) {
        showMessage(QStringLiteral("Without the password the card stays where it is; the new "
                                   "chat connection applies at the next start."),
                    kAppTitle);
        return;
    }
    setChatConnection(chosen, chatChanger_(chosen.ircSettings(password)));
}

QAction* CardWindow::menuAction(const QString& name) const {
    return menus_->action(name);
}

void CardWindow::start() {
    game_->startUp();
    sync();
    show();
    raise();
    syncCalledNumbers();
    focusHostBox();
    chatState_->refresh();
}

void CardWindow::act(const std::function<void()>& action) {
    action();
    sync();
}

QSize CardWindow::insideSizeShowing(int cards) const {
    // The stored heights count a frame, but the frame is the window manager's and differs from
    // one to the next: the inside is sized from what it shows, and the frame goes around it.
    const QWidget* lowestCheckBox = checkBoxWidget(cards);
    const int lowestCard =
        lowestCheckBox->parentWidget()->y() + lowestCheckBox->geometry().bottom() + 1;
    const int controlColumn = jackpotButton()->geometry().bottom() + 1;
    const int width = hostButton()->geometry().right() + 1;
    int menu = menuBar()->heightForWidth(width);
    if (menu < 0) {
        menu = menuBar()->sizeHint().height();
    }
    return QSize(width, menu + std::max(lowestCard, controlColumn) +
                            twipsToPixels(kBottomMarginTwips, placement_.zoomPercent()));
}

void CardWindow::sync() {
    const Settings& settings = game_->settings();
    if (windowTitle() != settings.window.caption) {
        setWindowTitle(settings.window.caption);
    }
    if (placement_.zoomPercent() != settings.zoomPercent) {
        applyZoom(settings.zoomPercent);
    }
    const int cardsShown = cardsShownAt(settings.window.height);
    const QSize size = insideSizeShowing(cardsShown);
    if (this->size() != size || minimumSize() != size) {
        setFixedSize(size);
    }
    if (settings.window.top && settings.window.left) {
        const QPoint place(twipsToPixels(*settings.window.left),
                           twipsToPixels(*settings.window.top));
        if (pos() != place) {
            move(place);
        }
    }
    board_->sync(game_->state().board, game_->shows(), cardsShown);
    column_->sync(game_->state(), game_->chat().hostName);
    menus_->sync(settings);
    syncCalledNumbers();
}

void CardWindow::applyZoom(int percent) {
    placement_.applyZoom(percent, logicalDpiY());
    if (percent != 100 && !indicatorStyle_) {
        indicatorStyle_ = new ZoomedIndicatorStyle;
        indicatorStyle_->setParent(this);
    }
    if (indicatorStyle_) {
        indicatorStyle_->setZoom(percent);
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        // At 100 % the application's own style, as it always was.
        checkBoxWidget(c)->setStyle(percent == 100 ? nullptr : indicatorStyle_);
    }
    const QFont menuFont = placement_.font(Placement::Font::Window);
    menuBar()->setFont(menuFont);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        menu->setFont(menuFont);
    }
    chatState_->setZoom(percent, logicalDpiY());
    calledNumbersWindow_->setZoom(percent, logicalDpiY());
}

void CardWindow::play(Sound sound) {
    soundPlayer_->play(sound);
}

void CardWindow::syncCalledNumbers() {
    if (!game_->settings().showCalledNumbers) {
        if (calledNumbersWindow_->isVisible()) {
            calledNumbersWindow_->hide();
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            if (!checkBoxWidget(c)->toolTip().isEmpty()) {
                checkBoxWidget(c)->setToolTip(QString());
            }
        }
        return;
    }
    const GameState& game = game_->state();
    const CalledNumbersView view = calledNumbersView(game, game_->chat());
    calledNumbersWindow_->sync(game.called, game_->settings().markerColour(), view);
    for (int c = 1; c <= Board::kCards; ++c) {
        const QString& toolTip = view.checkBoxToolTips.at(std::size_t(c - 1));
        if (checkBoxWidget(c)->toolTip() != toolTip) {
            checkBoxWidget(c)->setToolTip(toolTip);
        }
    }
    // It opens beside the cards, so only once they are on the screen.
    if (!calledNumbersWindow_->isVisible() && isVisible()) {
        calledNumbersWindow_->showBesideParent();
    }
}

void CardWindow::showMessage(const QString& text, const QString& title) {
    sync();
    QMessageBox box(QMessageBox::NoIcon, title, messageBoxText(text), QMessageBox::Ok, this);
    ++boxesOpen_;
    box.exec();
    --boxesOpen_;
}

void CardWindow::showNotice(const QString& text, const NoticeAction& action) {
    sync();
    // Not modal and not waited for: auto mark goes on while the box stands.
    auto* box = new QMessageBox(QMessageBox::Information, kAppTitle, messageBoxText(text),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    if (!action.caption.isEmpty()) {
        QPushButton* button = box->addButton(action.caption, QMessageBox::AcceptRole);
        connect(button, &QPushButton::clicked, this, [run = action.run] {
            if (run) {
                run();
            }
        });
    }
    box->show();
}

bool CardWindow::askYesNo(const QString& text, const QString& title) {
    sync();
    QMessageBox box(QMessageBox::Critical, title, messageBoxText(text),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    ++boxesOpen_;
    const bool yes = box.exec() == QMessageBox::Yes;
    --boxesOpen_;
    return yes;
}

void CardWindow::focusHostBox() {
    hostBox()->setFocus(Qt::OtherFocusReason);
}

void CardWindow::showChanges() {
    sync();
}

bool CardWindow::boxOpen() const {
    return boxesOpen_ > 0;
}

void CardWindow::dropInputGivenUntilNow() {
    // What the player gave while the window was held waits in Qt's queues. It is delivered here
    // to a filter that drops it; timers and sockets wait for the event loop, so nothing of the
    // game runs in between. A few rounds, as the platform may hand its events on in two steps.
    PlayerInputDropper dropper;
    qApp->installEventFilter(&dropper);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const auto flags = QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    for (int round = 0; dispatcher && round < 10 && dispatcher->processEvents(flags); ++round) {
    }
    qApp->removeEventFilter(&dropper);
}

void CardWindow::hideWindow() {
    hide();
}

void CardWindow::endProcess() {
    // Nothing further may run, not even the rest of an action waiting further down the stack.
    std::_Exit(0);
}

void CardWindow::closeEvent(QCloseEvent* event) {
    // Closing from outside goes the same way as Options, Exit.
    event->ignore();
    act([&] { game_->exitCommand(); });
}

void CardWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (isVisible()) {
        game_->settings().window.left = x() * kTwipsPerPixel;
        game_->settings().window.top = y() * kTwipsPerPixel;
    }
}
