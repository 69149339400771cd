// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_window.h"

#include "board_label.h"
#include "called_numbers_window.h"
#include "caption_button.h"
#include "chat_connection_dialog.h"
#include "core/app_title.h"
#include "game_box.h"
#include "irc/irc_connection.h"
#include "pictures.h"
#include "play/called_numbers.h"
#include "qt_colour.h"
#include "set_if_differs.h"
#include "sound_player.h"
#include "speech/speaker.h"
#include "speech_menu.h"
#include "zoom.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QValidator>
#include <cstdlib>

#include "core/text.h"

namespace {
// Below the lowest control shown, as between the rows of cards.
constexpr int kBottomMarginTwips = 15;

// The places of the cards, in twips: two on the left beside the control column, then pairs.
constexpr int kHolderPlaces[8][2] = {{0, 0},    {0, 1680},    {0, 3360}, {1260, 3360},
                                     {0, 5040}, {1260, 5040}, {0, 6720}, {1260, 6720}};

QFont classicFont(const QString& family, bool bold) {
    QFont font(family);
    font.setStyleHint(family.contains(QLatin1String("Sans")) ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(8.25);
    // The classic bitmap faces are narrow; where they are missing a condensed face keeps the
    // captions inside their small controls.
    font.setStretch(QFont::Condensed);
    font.setBold(bold);
    return font;
}

QFont sansBold() {
    return classicFont(QStringLiteral("MS Sans Serif"), true);
}
QFont serif() {
    return classicFont(QStringLiteral("MS Serif"), false);
}

// Message boxes join lines with a carriage return; Qt breaks lines at line feeds.
QString displayText(QString text) {
    return text.replace(u'\r', u'\n');
}

// Leaves out line breaks and other control characters as they are typed or pasted: a name pasted
// with its line end would otherwise carry it into the window title and the settings file.
class NoControlCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        const QString kept = withoutControlCharacters(input);
        if (kept.size() != input.size()) {
            const QStringView beforeCursor =
                QStringView(input).first(std::clamp<qsizetype>(position, 0, input.size()));
            position = static_cast<int>(withoutControlCharacters(beforeCursor).size());
            input = kept;
        }
        return Acceptable;
    }
};

MouseButton toMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    default:
        return MouseButton::Other;
    }
}

void setEditTextIfDiffers(QComboBox* box, const QString& text) {
    if (box->currentText() != text) {
        const QSignalBlocker blocker(box);
        box->setEditText(text);
    }
}

// An editable box also picks the item whose text the player typed, at Return or when the focus
// leaves, and a pick runs the jackpot preview: inside a focus change, or for a text never chosen
// from the list. Typed text that never counts as finished keeps that from happening; typing
// itself is not hindered.
class TypingNeverPicks final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString&, int&) const override { return Intermediate; }
};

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

void setItemsIfDiffer(QComboBox* box, const QStringList& items) {
    QStringList current;
    for (int i = 0; i < box->count(); ++i) {
        current << box->itemText(i);
    }
    if (current != items) {
        const QSignalBlocker blocker(box);
        const QString text = box->currentText();
        box->clear();
        box->addItems(items);
        box->setEditText(text);
    }
}
} // namespace

CardWindow::CardWindow(Chat* chat, Clock& clock, RandomSource& random, QString settingsLocation,
                       QString dataLocation, QString bridgeProblem, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowStaysOnTopHint),
      soundPlayer_(new SoundPlayer(this)), speaker_(new Speaker(Speaker::kDefaultEngines, this)),
      settingsLocation_(settingsLocation) {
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
    buildCards(central);
    buildControlColumn(central);
    buildMenus();
    buildShortcuts();
    calledNumbersWindow = new CalledNumbersWindow(this);
    calledNumbersWindow->onClosedByPlayer = [this] { act([&] { game_->calledNumbersClosed(); }); };
    // The games typed flow into the model as they are typed, with no action to sync after.
    for (QComboBox* box : {bingoGameBox, jackpotGameBox}) {
        connect(box, &QComboBox::currentTextChanged, this, [this] { syncCalledNumbers(); });
    }
    // Drawn at 100 % the way every other size is drawn: on a screen of more or fewer than 96 dots
    // per inch the menus and the Called Numbers window look the same before and after a change
    // of size.
    applyZoom(shownZoom_);
}

CardWindow::~CardWindow() {
    // Closing and destroying the widgets below sends a focus-out to the focused one, which a game
    // box answers by setting its text. Nothing of that may reach the game, which goes first.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
    if (dragging_) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void CardWindow::buildCards(QWidget* central) {
    const QCursor dragHandleCursor(Qt::UpArrowCursor);
    static const QString kLetters = QStringLiteral("BINGO");
    for (int c = 1; c <= Board::kCards; ++c) {
        auto* holder = new QWidget(central);
        holder->setObjectName(QStringLiteral("cardHolder%1").arg(c));
        place(holder, QRect(kHolderPlaces[c - 1][0], kHolderPlaces[c - 1][1], 1230, 1725),
              std::nullopt);

        auto* b = new BoardLabel(holder);
        b->setObjectName(QStringLiteral("bHeader%1").arg(c));
        place(b, QRect(0, 0, 255, 255), FontKind::SansBold);
        b->setText(QStringLiteral("B"));
        b->setAccessibleName(QStringLiteral("Card %1, B header").arg(c));
        b->setAccessibleDescription(
            QStringLiteral("Drag it onto another card to change the order of the cards"));
        b->setCursor(dragHandleCursor);
        b->onPress([this, c](Qt::MouseButton, Qt::KeyboardModifiers) {
            act([&] { game_->startDrag(c); });
            beginDrag();
        });
        bHeaders_.at(c - 1) = b;

        for (int k = 1; k <= 4; ++k) {
            const int h = 5 * (c - 1) + k + 1;
            auto* header = new BoardLabel(holder);
            header->setObjectName(QStringLiteral("header%1").arg(h));
            place(header, QRect(240 * k, 0, 255, 255), FontKind::SansBold);
            header->setAccessibleName(
                QStringLiteral("Card %1, %2 header").arg(c).arg(kLetters.at(k)));
            header->onPress([this, h](Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                const bool modifier =
                    mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
                act([&] { game_->pressHeader(h, toMouseButton(button), modifier); });
            });
            headers_.at(h - 1) = header;
        }

        for (int pos = 1; pos <= 25; ++pos) {
            const int cell = Board::cellAt(c, pos);
            const int col = (pos - 1) / 5;
            const int row = (pos - 1) % 5;
            auto* label = new BoardLabel(holder);
            label->setObjectName(QStringLiteral("cell%1").arg(cell));
            label->setProperty("cell", cell);
            place(label, QRect(240 * col, 240 + 240 * row, 255, 255),
                  pos == Board::kFreeSpot ? FontKind::Serif : FontKind::SansBold);
            label->onPress([this, cell](Qt::MouseButton button, Qt::KeyboardModifiers) {
                act([&] { game_->pressCell(cell, toMouseButton(button)); });
            });
            label->onKey([this, cell](const QKeyEvent& event) { return cellKey(cell, event); });
            cells_.at(cell - 1) = label;
        }

        auto* select = new QCheckBox(holder);
        select->setObjectName(QStringLiteral("checkBox%1").arg(c));
        place(select, QRect(0, 1470, 1250, 195), FontKind::Serif);
        QPalette sp = select->palette();
        sp.setColor(QPalette::WindowText, toQColor(0xC00000));
        select->setPalette(sp);
        connect(select, &QCheckBox::clicked, this, [this, c](bool checked) {
            act([&] {
                game_->model().board.checkBox(c).checked = checked;
                game_->checkBoxClicked(c);
            });
        });
        checkBoxes_.at(c - 1) = select;
    }
    // Only by Tab, after the check boxes: a click on a cell leaves the focus where it was.
    cellWidget(keyboardCell_)->setFocusPolicy(Qt::TabFocus);
}

void CardWindow::buildControlColumn(QWidget* central) {
    const auto placeNamed = [this](QWidget* w, const char* name, QRect twips, FontKind font) {
        w->setObjectName(QString::fromLatin1(name));
        place(w, twips, font);
    };
    hostButton = new CaptionButton(QStringLiteral("Host"), central);
    placeNamed(hostButton, "hostButton", QRect(1260, 30, 1215, 240), FontKind::Window);
    hostButton->setToolTip(QStringLiteral("Click to refresh host name"));
    connect(hostButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->refreshHostName(); }); });

    hostBox = new QLineEdit(central);
    placeNamed(hostBox, "hostBox", QRect(1260, 270, 1215, 285), FontKind::Serif);
    hostBox->setToolTip(QStringLiteral("To refresh the host name automatically, clear this box."));
    hostBox->setAccessibleName(QStringLiteral("Host"));
    hostBox->setValidator(new NoControlCharacters(hostBox));
    connect(hostBox, &QLineEdit::textEdited, this,
            [this](const QString& text) { game_->model().hostName = text; });

    gameLabel = new QLabel(QStringLiteral("Game"), central);
    placeNamed(gameLabel, "gameLabel", QRect(1320, 585, 1095, 195), FontKind::Window);
    gameLabel->setAlignment(Qt::AlignCenter);
    gameLabel->setToolTip(
        QStringLiteral("Tip: For lines \"the hard way\" simply deselect the free spot"));

    bingoGameBox = new GameBox(central);
    placeNamed(bingoGameBox, "bingoGameBox", QRect(1260, 765, 1215, 315), FontKind::Serif);
    // Screen readers on Linux name a combo box by the label it has as a buddy.
    bingoGameBox->setAccessibleName(QStringLiteral("Game"));
    gameLabel->setBuddy(bingoGameBox);
    bingoGameBox->setInsertPolicy(QComboBox::NoInsert);
    // Game texts are compared exactly: nothing may complete or recase what the player types.
    bingoGameBox->setCompleter(nullptr);
    connect(bingoGameBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { game_->model().bingoGame = text; });

    jackpotLabel = new QLabel(QStringLiteral("Jackpot"), central);
    placeNamed(jackpotLabel, "jackpotLabel", QRect(1320, 1080, 1095, 195), FontKind::Window);
    jackpotLabel->setAlignment(Qt::AlignCenter);

    jackpotGameBox = new GameBox(central);
    placeNamed(jackpotGameBox, "jackpotGameBox", QRect(1260, 1260, 1215, 315), FontKind::Serif);
    jackpotGameBox->setAccessibleName(QStringLiteral("Jackpot"));
    jackpotLabel->setBuddy(jackpotGameBox);
    jackpotGameBox->setInsertPolicy(QComboBox::NoInsert);
    jackpotGameBox->setCompleter(nullptr);
    jackpotGameBox->setValidator(new TypingNeverPicks(jackpotGameBox));
    connect(jackpotGameBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { game_->model().jackpotGame = text; });
    connect(jackpotGameBox, &QComboBox::activated, this, [this](int index) {
        act([&] {
            game_->model().jackpotGame = jackpotGameBox->itemText(index);
            game_->jackpotGameChosen();
        });
    });

    calledCountLabel = new QLabel(central);
    placeNamed(calledCountLabel, "calledCountLabel", QRect(1260, 1575, 1215, 195), FontKind::Serif);
    calledCountLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    registerButton = new CaptionButton(QStringLiteral("Register Selected"), central);
    placeNamed(registerButton, "registerButton", QRect(1260, 1800, 1215, 315), FontKind::Serif);
    connect(registerButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->registerSelectedCards(); }); });

    autoMarkButton = new CaptionButton(central);
    placeNamed(autoMarkButton, "autoMarkButton", QRect(1260, 2130, 1215, 315), FontKind::Serif);
    connect(autoMarkButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->toggleAutoMark(); }); });

    bingoButton = new CaptionButton(central);
    placeNamed(bingoButton, "bingoButton", QRect(1260, 2475, 1215, 405), FontKind::SansBold);
    connect(bingoButton, &QPushButton::clicked, this, [this] { act([&] { game_->callBingo(); }); });

    jackpotButton = new CaptionButton(central);
    placeNamed(jackpotButton, "jackpotButton", QRect(1260, 2910, 1215, 435), FontKind::SansBold);
    connect(jackpotButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->callJackpot(); }); });

    for (QWidget* w : std::initializer_list<QWidget*>{hostButton, registerButton, autoMarkButton,
                                                      bingoButton, jackpotButton}) {
        w->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget* order[] = {hostBox,        registerButton, bingoButton, jackpotButton,
                        autoMarkButton, jackpotGameBox, hostButton,  bingoGameBox};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
    QWidget* previous = bingoGameBox;
    for (QCheckBox* select : checkBoxes_) {
        setTabOrder(previous, select);
        previous = select;
    }
    setTabOrder(previous, cellWidget(keyboardCell_));
}

QAction* CardWindow::addMenuAction(QMenu* menu, const QString& name, const QString& caption,
                                   std::function<void()> action, bool checkable) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(checkable);
    if (action) {
        connect(item, &QAction::triggered, this, [this, action] { act(action); });
    }
    actions_[name] = item;
    return item;
}

void CardWindow::buildMenus() {
    // Alt+O and Alt+H open the menus; the captions read "Options" and "Help".
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("optionsMenu"));
    addMenuAction(options, QStringLiteral("exit"), QStringLiteral("Exit"),
                  [this] { game_->exitCommand(); });

    QMenu* shown = options->addMenu(QStringLiteral("Number of Cards to Display"));
    shown->setObjectName(QStringLiteral("cardsShownMenu"));
    addMenuAction(shown, QStringLiteral("hiddenCardsNote"),
                  QStringLiteral("This deselects all hidden cards"), nullptr);
    for (int i = 1; i <= 4; ++i) {
        addMenuAction(shown, QStringLiteral("showCards%1").arg(i),
                      QStringLiteral("        %1").arg(2 * i), [this, i] { game_->showCards(i); });
    }

    QMenu* cards = options->addMenu(QStringLiteral("Cards"));
    cards->setObjectName(QStringLiteral("cardsMenu"));
    addMenuAction(cards, QStringLiteral("newCards"), QStringLiteral("New Cards"),
                  [this] { game_->drawNewCards(); });
    QMenu* save = cards->addMenu(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("saveMenu"));
    QMenu* restore = cards->addMenu(QStringLiteral("Restore"));
    restore->setObjectName(QStringLiteral("restoreMenu"));
    for (int i = 1; i <= 9; ++i) {
        const QString caption =
            i == 9 ? QStringLiteral("All Cards") : QStringLiteral("Card %1").arg(i);
        addMenuAction(save, QStringLiteral("saveCard%1").arg(i), caption,
                      [this, i] { game_->saveCards(i); });
        addMenuAction(restore, QStringLiteral("restoreCard%1").arg(i),
                      i == 5 ? QStringLiteral("card 5") : caption,
                      [this, i] { game_->restoreCards(i); });
    }

    QMenu* personalize = options->addMenu(QStringLiteral("Personalize"));
    personalize->setObjectName(QStringLiteral("personalizeMenu"));
    addMenuAction(personalize, QStringLiteral("markerColours"), QStringLiteral("Marker Colours"),
                  [this] { game_->startColourPicking(); });
    addMenuAction(personalize, QStringLiteral("windowTitle"),
                  QStringLiteral("Window Title (Enter your name in the host box and click here "
                                 "again)"),
                  [this] { game_->setWindowTitleFromHostBox(); });

    QMenu* autoCalls = options->addMenu(QStringLiteral("Auto Calls"));
    autoCalls->setObjectName(QStringLiteral("autoCallsMenu"));
    addMenuAction(
        autoCalls, QStringLiteral("bingoAutoCall"), QString(),
        [this] { game_->toggleBingoAutoCall(); }, true);
    addMenuAction(
        autoCalls, QStringLiteral("jackpotAutoCall"), QString(),
        [this] { game_->toggleJackpotAutoCall(); }, true);
    addMenuAction(autoCalls, QStringLiteral("bothOff"), QStringLiteral("Both Off"),
                  [this] { game_->switchAutoCallsOff(); });
    addMenuAction(autoCalls, QStringLiteral("bothOn"), QStringLiteral("Both ON"),
                  [this] { game_->switchAutoCallsOn(); });
    addMenuAction(autoCalls, QStringLiteral("editGames"), QStringLiteral("Add / Edit Games"),
                  [this] { game_->editGames(); });

    QMenu* interval = options->addMenu(QStringLiteral("AutoMark Interval"));
    interval->setObjectName(QStringLiteral("intervalMenu"));
    for (int i = 1; i <= 20; ++i) {
        addMenuAction(
            interval, QStringLiteral("markInterval%1").arg(i),
            game_->model().intervalItem(i).caption, [this, i] { game_->chooseMarkInterval(i); },
            true);
    }

    addMenuAction(options, QStringLiteral("newGame"), QStringLiteral("Clear All Marks - New Game"),
                  [this] { game_->startNewGame(); });
    addMenuAction(options, QStringLiteral("chatConnection"), QStringLiteral("Chat Connection..."),
                  [this] { openChatConnectionDialog(); });
    addMenuAction(
        options, QStringLiteral("showCalledNumbers"), game_->model().showCalledNumbers.caption,
        [this] { game_->toggleShowCalledNumbers(); }, true);
    addMenuAction(
        options, QStringLiteral("checkBeforeHandClaim"),
        game_->model().checkBeforeHandClaim.caption,
        [this] { game_->toggleCheckBeforeHandClaim(); }, true);
    QMenu* zoom = options->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("zoomMenu"));
    for (int percent : kZoomPercents) {
        QAction* item = addMenuAction(
            zoom, QStringLiteral("zoom%1").arg(percent), QStringLiteral("%1 %").arg(percent),
            [this, percent] { game_->chooseZoom(percent); }, true);
        if (percent == 100) {
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
        }
    }
    addMenuAction(
        options, QStringLiteral("sounds"), game_->model().sounds.caption,
        [this] { game_->toggleSounds(); }, true);
    speechMenu_ = std::make_unique<SpeechMenu>(
        options, *speaker_, *game_,
        [this](QMenu* menu, const QString& name, const QString& caption,
               std::function<void()> action,
               bool checkable) { return addMenuAction(menu, name, caption, action, checkable); });

    chatStateLabel = new QLabel(menuBar());
    chatStateLabel->setObjectName(QStringLiteral("chatStateLabel"));
    chatStateLabel->setContentsMargins(2, 0, 4, 0);
    chatStateFont_ = chatStateLabel->font();
    chatStateFont_.setPixelSize(9);
    chatStateLabel->setFont(chatStateFont_);
    chatStateLabel->hide();
    menuBar()->setCornerWidget(chatStateLabel, Qt::TopRightCorner);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    addMenuAction(help, QStringLiteral("about"), QStringLiteral("About"),
                  [this] { game_->showAbout(); });
    addMenuAction(help, QStringLiteral("keys"), QStringLiteral("Keys"), [this] { showKeys(); });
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
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { bingoButton->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_J), [this] { jackpotButton->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { registerButton->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { autoMarkButton->click(); });
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}) {
        shortcut(keys, [this] { act([&] { game_->zoomIn(); }); });
    }
    shortcut(QKeySequence(QKeySequence::ZoomOut), [this] { act([&] { game_->zoomOut(); }); });
    shortcut(QKeySequence(Qt::Key_F10),
             [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void CardWindow::setChatConnection(const ChatChoice& choice, IrcConnection* connection) {
    chatChoice_ = choice;
    chat_ = connection;
    if (!chat_) {
        chatStateLabel->hide();
        return;
    }
    // The host answers the player by this name.
    game_->model().playerNick = chat_->nick();
    connect(chat_, &IrcConnection::stateChanged, this, &CardWindow::showChatState);
    connect(chat_, &IrcConnection::nickChanged, this, [this](const QString& nick) {
        game_->model().playerNick = nick;
        // A server can rename the card thousands of times in one read; drawing the corner costs
        // a layout of the menu bar, so it shows the nick the card has once the read is done.
        if (!chatStateDue_) {
            chatStateDue_ = true;
            QTimer::singleShot(0, this, [this] {
                chatStateDue_ = false;
                showChatState();
            });
        }
    });
    // Told from the event loop, not from inside the connection's own handling of the socket.
    connect(
        chat_, &IrcConnection::problem, this,
        [this](const QString& description) {
            showChatState();
            showMessage(chat_->isOpen()
                            ? description + QStringLiteral("\rThe card keeps trying to connect "
                                                           "in the background and reads the "
                                                           "channel again once it is back.")
                            : description,
                        kAppTitle);
        },
        Qt::QueuedConnection);
    chatStateLabel->show();
    showChatState();
}

void CardWindow::showChatState() {
    if (!chat_) {
        return;
    }
    const QString server = chat_->serverName();
    QString text;
    QString colour;
    QString details;
    switch (chat_->state()) {
    case IrcConnection::State::Joined:
        text = QStringLiteral("%1 in %2").arg(chat_->nick(), chat_->channel());
        colour = QStringLiteral("#006000");
        details = QStringLiteral("In %1 on %2 as %3.").arg(chat_->channel(), server, chat_->nick());
        break;
    case IrcConnection::State::Connecting:
    case IrcConnection::State::Connected:
        text = QStringLiteral("Connecting...");
        colour = QStringLiteral("#806000");
        details = QStringLiteral("Connecting to %1, to join %2 as %3.")
                      .arg(server, chat_->channel(), chat_->nick());
        break;
    case IrcConnection::State::Disconnected:
        text = QStringLiteral("Not connected");
        colour = QStringLiteral("#a00000");
        details = chat_->lastProblem().isEmpty()
                      ? QStringLiteral("Not connected to %1.").arg(server)
                      : chat_->lastProblem();
        break;
    }
    // The corner has the room the menus leave, and the height of the menu bar: two small lines,
    // cut short when a channel or nick is long.
    int menusEnd = 0;
    for (QAction* menu : menuBar()->actions()) {
        menusEnd = std::max(menusEnd, menuBar()->actionGeometry(menu).right());
    }
    const QFontMetrics metrics = chatStateLabel->fontMetrics();
    const QMargins margins = chatStateLabel->contentsMargins();
    const int room =
        std::max(30, menuBar()->width() - menusEnd - 8) - margins.left() - margins.right();
    const auto fit = [&](const QString& line, int width) {
        return metrics.elidedText(line, Qt::ElideRight, width).toHtmlEscaped();
    };
    const int dotWidth = metrics.horizontalAdvance(QStringLiteral("\u25CF\u00A0"));
    const bool joined = chat_->state() == IrcConnection::State::Joined;
    chatStateLabel->setText(QStringLiteral("<span style=\"color:%1\">&#9679;</span>&nbsp;%2<br>%3")
                                .arg(colour, fit(joined ? chat_->channel() : text, room - dotWidth),
                                     fit(chat_->nick(), room)));
    chatStateLabel->setToolTip(details);
    chatStateLabel->setAccessibleName(text);
    // The menu bar sizes its corner only when it lays itself out, not when the text changes.
    menuBar()->setCornerWidget(chatStateLabel, Qt::TopRightCorner);
}

void CardWindow::openChatConnectionDialog() {
    ChatConnectionDialog dialog(chatChoice_, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    chatChoice_ = dialog.choice();
    if (!writeChatChoice(settingsLocation_, chatChoice_)) {
        showMessage(QStringLiteral("The chat connection could not be remembered: the settings "
                                   "folder cannot be written."),
                    kAppTitle);
    }
}

QAction* CardWindow::menuAction(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void CardWindow::start() {
    game_->startUp();
    sync();
    show();
    raise();
    syncCalledNumbers();
    focusHostBox();
    showChatState();
}

void CardWindow::act(const std::function<void()>& action) {
    action();
    sync();
}

void CardWindow::beginDrag() {
    if (dragging_) {
        return; // a second button pressed during the drag
    }
    dragging_ = true;
    QApplication::setOverrideCursor(QCursor(dragIconPicture()));
    // The release ends the drag wherever it is delivered: to the pressed B header under the
    // implicit mouse grab, or to whatever widget a synthetic event is sent to.
    qApp->installEventFilter(this);
}

bool CardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (dragging_ && event->type() == QEvent::MouseButtonRelease) {
        endDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}

void CardWindow::endDrag(QPoint globalPosition) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    QWidget* target = centralWidget()->childAt(centralWidget()->mapFromGlobal(globalPosition));
    const QVariant cell = target ? target->property("cell") : QVariant();
    if (cell.isValid()) {
        act([&] { game_->dropOnCell(cell.toInt()); });
    }
}

QSize CardWindow::insideSizeShowing(int cards) const {
    // The stored heights count a frame, but the frame is the window manager's and differs from
    // one to the next: the inside is sized from what it shows, and the frame goes around it.
    const QWidget* lowestCheckBox = checkBoxWidget(cards);
    const int lowestCard =
        lowestCheckBox->parentWidget()->y() + lowestCheckBox->geometry().bottom() + 1;
    const int controlColumn = jackpotButton->geometry().bottom() + 1;
    const int width = hostButton->geometry().right() + 1;
    int menu = menuBar()->heightForWidth(width);
    if (menu < 0) {
        menu = menuBar()->sizeHint().height();
    }
    return QSize(width, menu + std::max(lowestCard, controlColumn) +
                            twipsToPixels(kBottomMarginTwips, shownZoom_));
}

void CardWindow::sync() {
    const Model& m = game_->model();
    const Board& board = m.board;

    if (windowTitle() != m.window.caption) {
        setWindowTitle(m.window.caption);
    }
    if (shownZoom_ != m.zoomPercent) {
        applyZoom(m.zoomPercent);
    }
    const QSize size = insideSizeShowing(cardsShownAt(m.window.height));
    if (this->size() != size || minimumSize() != size) {
        setFixedSize(size);
    }
    if (m.window.top && m.window.left) {
        const QPoint place(twipsToPixels(*m.window.left), twipsToPixels(*m.window.top));
        if (pos() != place) {
            move(place);
        }
    }

    for (int n = 1; n <= Board::kCells; ++n) {
        const CardCell& cell = board.cell(n);
        BoardLabel* label = cellWidget(n);
        setTextIfDiffers(label, cell.caption);
        label->setBackground(toQColor(cell.background));
        // On a mark, a line or a pattern the number is drawn in black or white, whichever reads
        // better; the cell's own text colour stays what it is.
        label->setTextColour(toQColor(
            cell.background == kWhite ? cell.foreground : readableTextColour(cell.background)));
        label->setBorderColour(toQColor(cell.foreground));
    }
    // Cards hidden below the window take no keyboard focus.
    if (Board::cardOfCell(keyboardCell_) > cardsShownAt(m.window.height)) {
        setKeyboardCell(1, cellWidget(keyboardCell_)->hasFocus());
    }
    for (int h = 1; h <= Board::kHeaders; ++h) {
        if (BoardLabel* label = headerWidget(h)) {
            const CardHeader& header = board.header(h);
            setTextIfDiffers(label, header.caption);
            label->setBackground(toQColor(header.background));
            if (label->toolTip() != header.toolTip) {
                label->setToolTip(header.toolTip);
            }
        }
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        bHeaderWidget(c)->setBackground(toQColor(board.bHeaderColour(c)));
        QCheckBox* select = checkBoxWidget(c);
        setTextIfDiffers(select, board.checkBox(c).caption);
        if (select->isChecked() != board.checkBox(c).checked) {
            const QSignalBlocker blocker(select);
            select->setChecked(board.checkBox(c).checked);
        }
    }

    if (hostBox->text() != m.hostName) {
        hostBox->setText(m.hostName);
    }
    setItemsIfDiffer(bingoGameBox, m.bingoGameList);
    setEditTextIfDiffers(bingoGameBox, m.bingoGame);
    setItemsIfDiffer(jackpotGameBox, m.jackpotGameList);
    setEditTextIfDiffers(jackpotGameBox, m.jackpotGame);
    setTextIfDiffers(calledCountLabel, m.calledCountCaption);
    setTextIfDiffers(autoMarkButton, m.autoMarkCaption);
    setTextIfDiffers(bingoButton, m.bingoButtonCaption);
    setTextIfDiffers(jackpotButton, m.jackpotButtonCaption);

    auto syncItem = [this](const QString& name, const MenuItem& item) {
        QAction* action = menuAction(name);
        if (action->text() != item.caption) {
            action->setText(item.caption);
        }
        if (action->isChecked() != item.checked) {
            action->setChecked(item.checked);
        }
    };
    syncItem(QStringLiteral("bingoAutoCall"), m.bingoAutoCall);
    syncItem(QStringLiteral("jackpotAutoCall"), m.jackpotAutoCall);
    for (int i = 1; i <= 20; ++i) {
        syncItem(QStringLiteral("markInterval%1").arg(i), m.intervalItem(i));
    }
    syncItem(QStringLiteral("showCalledNumbers"), m.showCalledNumbers);
    syncItem(QStringLiteral("checkBeforeHandClaim"), m.checkBeforeHandClaim);
    syncItem(QStringLiteral("sounds"), m.sounds);
    speechMenu_->sync(m);
    for (int percent : kZoomPercents) {
        QAction* item = menuAction(QStringLiteral("zoom%1").arg(percent));
        if (item->isChecked() != (percent == m.zoomPercent)) {
            item->setChecked(percent == m.zoomPercent);
        }
    }
    syncCalledNumbers();
}

void CardWindow::place(QWidget* widget, QRect twips, std::optional<FontKind> font) {
    placements_.push_back({widget, twips, font});
    widget->setGeometry(twipsToPixels(twips, shownZoom_));
    if (font) {
        widget->setFont(fontFor(*font));
    }
}

QFont CardWindow::fontFor(FontKind kind) const {
    switch (kind) {
    case FontKind::SansBold:
        return zoomedFont(sansBold(), shownZoom_, logicalDpiY());
    case FontKind::Serif:
        return zoomedFont(serif(), shownZoom_, logicalDpiY());
    case FontKind::Window:
        break;
    }
    const QFont zoomed = zoomedFont(QApplication::font(), shownZoom_, logicalDpiY());
    // The window's own font, unchanged, is left to be inherited as it always was.
    return zoomed == QApplication::font() ? QFont() : zoomed;
}

void CardWindow::applyZoom(int percent) {
    shownZoom_ = percent;
    // Neighbouring cells share their border: two pixels wide once they overlap by two.
    const int lineWidth = twipsToPixels(15, percent);
    for (const Placement& placement : placements_) {
        placement.widget->setGeometry(twipsToPixels(placement.twips, percent));
        if (placement.font) {
            placement.widget->setFont(fontFor(*placement.font));
        }
        if (auto* label = dynamic_cast<BoardLabel*>(placement.widget)) {
            label->setBorderWidth(lineWidth);
        }
    }
    if (percent != 100 && !indicatorStyle_) {
        indicatorStyle_ = new ZoomedIndicatorStyle;
        indicatorStyle_->setParent(this);
    }
    if (indicatorStyle_) {
        indicatorStyle_->setZoom(percent);
    }
    for (QCheckBox* select : checkBoxes_) {
        // At 100 % the application's own style, as it always was.
        select->setStyle(percent == 100 ? nullptr : indicatorStyle_);
    }
    const QFont menuFont = fontFor(FontKind::Window);
    menuBar()->setFont(menuFont);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        menu->setFont(menuFont);
    }
    chatStateLabel->setFont(zoomedFont(chatStateFont_, percent, logicalDpiY()));
    calledNumbersWindow->setZoom(percent, logicalDpiY());
    showChatState();
}

bool CardWindow::cellKey(int cell, const QKeyEvent& event) {
    const int card = Board::cardOfCell(cell);
    const int position = Board::positionOfCell(cell);
    // Where each card stands in a grid of cells over the board: five columns a card, and the
    // rows of cards below one another.
    const auto gridPlace = [](int c, int p) {
        return QPoint(kHolderPlaces[c - 1][0] / 1260 * 5 + (p - 1) / 5,
                      kHolderPlaces[c - 1][1] / 1680 * 5 + (p - 1) % 5);
    };
    QPoint step;
    switch (event.key()) {
    case Qt::Key_Left:
        step = QPoint(-1, 0);
        break;
    case Qt::Key_Right:
        step = QPoint(1, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -1);
        break;
    case Qt::Key_Down:
        step = QPoint(0, 1);
        break;
    case Qt::Key_Space:
        // As a left click, once for each press held down.
        if (!event.isAutoRepeat()) {
            act([&] { game_->pressCell(cell, MouseButton::Left); });
        }
        return true;
    default:
        return false;
    }
    const QPoint target = gridPlace(card, position) + step;
    const int shown = cardsShownAt(game_->model().window.height);
    for (int c = 1; c <= shown; ++c) {
        for (int p = 1; p <= 25; ++p) {
            if (gridPlace(c, p) == target) {
                setKeyboardCell(Board::cellAt(c, p), true);
                return true;
            }
        }
    }
    return true; // at the edge: the focus stays
}

void CardWindow::setKeyboardCell(int cell, bool focus) {
    if (cell != keyboardCell_) {
        cellWidget(keyboardCell_)->setFocusPolicy(Qt::NoFocus);
        keyboardCell_ = cell;
        BoardLabel* label = cellWidget(cell);
        label->setFocusPolicy(Qt::TabFocus);
        setTabOrder(checkBoxes_.back(), label);
    }
    if (focus) {
        cellWidget(cell)->setFocus(Qt::OtherFocusReason);
    }
}

void CardWindow::play(Sound sound) {
    soundPlayer_->play(sound);
}

void CardWindow::syncCalledNumbers() {
    const Model& m = game_->model();
    if (!m.showCalledNumbers.checked) {
        if (calledNumbersWindow->isVisible()) {
            calledNumbersWindow->hide();
        }
        for (QCheckBox* select : checkBoxes_) {
            if (!select->toolTip().isEmpty()) {
                select->setToolTip(QString());
            }
        }
        return;
    }
    const CalledNumbersView view = calledNumbersView(m);
    calledNumbersWindow->sync(m, view);
    for (int c = 1; c <= Board::kCards; ++c) {
        const QString& toolTip = view.checkBoxToolTips.at(std::size_t(c - 1));
        if (checkBoxWidget(c)->toolTip() != toolTip) {
            checkBoxWidget(c)->setToolTip(toolTip);
        }
    }
    // It opens beside the cards, so only once they are on the screen.
    if (!calledNumbersWindow->isVisible() && isVisible()) {
        calledNumbersWindow->showBesideParent();
    }
}

void CardWindow::showMessage(const QString& text, const QString& title) {
    sync();
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::Ok, this);
    box.exec();
}

void CardWindow::showNotice(const QString& text) {
    sync();
    // Not modal and not waited for: auto mark goes on while the box stands.
    auto* box = new QMessageBox(QMessageBox::Information, kAppTitle, displayText(text),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

bool CardWindow::askYesNo(const QString& text, const QString& title) {
    sync();
    QMessageBox box(QMessageBox::Critical, title, displayText(text),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CardWindow::focusHostBox() {
    hostBox->setFocus(Qt::OtherFocusReason);
}

void CardWindow::pumpEvents(int maxMs) {
    sync();
    QEventLoop loop;
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    loop.exec();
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
        game_->model().window.left = x() * kTwipsPerPixel;
        game_->model().window.top = y() * kTwipsPerPixel;
    }
}
