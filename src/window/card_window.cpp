#include "card_window.h"

#include "board_label.h"
#include "caption_button.h"
#include "pictures.h"
#include "qt_colour.h"

#include "core/app_title.h"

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
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

namespace {
// What the window's frame takes of its outer size: the border and the title bar.
constexpr int kFrameWidthPx = 8;
constexpr int kFrameHeightPx = 27;
constexpr int kTwipsPerPixel = 15;

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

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

void setTextIfDiffers(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

void setTextIfDiffers(QAbstractButton* button, const QString& text) {
    if (button->text() != text) {
        button->setText(text);
    }
}

void setEditTextIfDiffers(QComboBox* box, const QString& text) {
    if (box->currentText() != text) {
        const QSignalBlocker blocker(box);
        box->setEditText(text);
    }
}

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

CardWindow::CardWindow(BridgeApi* bridge, Clock& clock, RandomSource& random,
                       QString settingsLocation, QString workingDirectory, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowStaysOnTopHint) {
    const QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    Environment env{bridge,
                    *this,
                    clock,
                    random,
                    std::move(settingsLocation),
                    std::move(workingDirectory),
                    screen.isValid() ? screen * kTwipsPerPixel : QSize(28800, 16200)};
    game_ = std::make_unique<Game>(env);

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
}

CardWindow::~CardWindow() {
    if (dragging_) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void CardWindow::buildCards(QWidget* central) {
    static const int holderPlaces[8][2] = {{0, 0},    {0, 1680},    {0, 3360}, {1260, 3360},
                                           {0, 5040}, {1260, 5040}, {0, 6720}, {1260, 6720}};
    const QCursor dragHandleCursor(Qt::UpArrowCursor);
    for (int c = 1; c <= Board::kCards; ++c) {
        auto* holder = new QWidget(central);
        holder->setObjectName(QStringLiteral("cardHolder%1").arg(c));
        holder->setGeometry(twipsRect(holderPlaces[c - 1][0], holderPlaces[c - 1][1], 1230, 1725));

        auto* b = new BoardLabel(holder);
        b->setObjectName(QStringLiteral("bHeader%1").arg(c));
        b->setGeometry(twipsRect(0, 0, 255, 255));
        b->setFont(sansBold());
        b->setText(QStringLiteral("B"));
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
            header->setGeometry(twipsRect(240 * k, 0, 255, 255));
            header->setFont(sansBold());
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
            label->setGeometry(twipsRect(240 * col, 240 + 240 * row, 255, 255));
            label->setFont(pos == Board::kFreeSpot ? serif() : sansBold());
            label->onPress([this, cell](Qt::MouseButton button, Qt::KeyboardModifiers) {
                act([&] { game_->pressCell(cell, toMouseButton(button)); });
            });
            cells_.at(cell - 1) = label;
        }

        auto* select = new QCheckBox(holder);
        select->setObjectName(QStringLiteral("checkBox%1").arg(c));
        select->setGeometry(twipsRect(0, 1470, 1250, 195));
        select->setFont(serif());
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
}

void CardWindow::buildControlColumn(QWidget* central) {
    auto place = [](QWidget* w, const char* name, QRect geometry, const QFont* font) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(geometry);
        if (font) {
            w->setFont(*font);
        }
    };
    const QFont sansBoldFont = sansBold();
    const QFont serifFont = serif();

    hostButton = new CaptionButton(QStringLiteral("Host"), central);
    place(hostButton, "hostButton", twipsRect(1260, 30, 1215, 240), nullptr);
    hostButton->setToolTip(QStringLiteral("Click to refresh host name"));
    connect(hostButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->refreshHostName(); }); });

    hostBox = new QLineEdit(central);
    place(hostBox, "hostBox", twipsRect(1260, 270, 1215, 285), &serifFont);
    hostBox->setToolTip(QStringLiteral("To refresh the host name automatically, clear this box."));
    connect(hostBox, &QLineEdit::textEdited, this,
            [this](const QString& text) { game_->model().hostName = text; });

    gameLabel = new QLabel(QStringLiteral("Game"), central);
    place(gameLabel, "gameLabel", twipsRect(1320, 585, 1095, 195), nullptr);
    gameLabel->setAlignment(Qt::AlignCenter);
    gameLabel->setToolTip(
        QStringLiteral("Tip: For lines \"the hard way\" simply deselect the free spot"));

    bingoGameBox = new QComboBox(central);
    place(bingoGameBox, "bingoGameBox", twipsRect(1260, 765, 1215, 315), &serifFont);
    bingoGameBox->setEditable(true);
    bingoGameBox->setInsertPolicy(QComboBox::NoInsert);
    connect(bingoGameBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { game_->model().bingoGame = text; });

    jackpotLabel = new QLabel(QStringLiteral("Jackpot"), central);
    place(jackpotLabel, "jackpotLabel", twipsRect(1320, 1080, 1095, 195), nullptr);
    jackpotLabel->setAlignment(Qt::AlignCenter);

    jackpotGameBox = new QComboBox(central);
    place(jackpotGameBox, "jackpotGameBox", twipsRect(1260, 1260, 1215, 315), &serifFont);
    jackpotGameBox->setEditable(true);
    jackpotGameBox->setInsertPolicy(QComboBox::NoInsert);
    connect(jackpotGameBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { game_->model().jackpotGame = text; });
    connect(jackpotGameBox, &QComboBox::activated, this, [this](int index) {
        act([&] {
            game_->model().jackpotGame = jackpotGameBox->itemText(index);
            game_->jackpotGameChosen();
        });
    });

    calledCountLabel = new QLabel(central);
    place(calledCountLabel, "calledCountLabel", twipsRect(1260, 1575, 1215, 195), &serifFont);
    calledCountLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    registerButton = new CaptionButton(QStringLiteral("Register Selected"), central);
    place(registerButton, "registerButton", twipsRect(1260, 1800, 1215, 315), &serifFont);
    connect(registerButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->registerSelectedCards(); }); });

    autoMarkButton = new CaptionButton(central);
    place(autoMarkButton, "autoMarkButton", twipsRect(1260, 2130, 1215, 315), &serifFont);
    connect(autoMarkButton, &QPushButton::clicked, this,
            [this] { act([&] { game_->toggleAutoMark(); }); });

    bingoButton = new CaptionButton(central);
    place(bingoButton, "bingoButton", twipsRect(1260, 2475, 1215, 405), &sansBoldFont);
    connect(bingoButton, &QPushButton::clicked, this, [this] { act([&] { game_->callBingo(); }); });

    jackpotButton = new CaptionButton(central);
    place(jackpotButton, "jackpotButton", twipsRect(1260, 2910, 1215, 435), &sansBoldFont);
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
    QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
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

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    addMenuAction(help, QStringLiteral("about"), QStringLiteral("About"),
                  [this] { game_->showAbout(); });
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
    focusHostBox();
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

void CardWindow::sync() {
    const Model& m = game_->model();
    const Board& board = m.board;

    if (windowTitle() != m.window.caption) {
        setWindowTitle(m.window.caption);
    }
    const QSize size(twipsToPixels(m.window.width) - kFrameWidthPx,
                     twipsToPixels(m.window.height) - kFrameHeightPx);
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
        if (label->palette().color(QPalette::WindowText) != toQColor(cell.foreground)) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, toQColor(cell.foreground));
            label->setPalette(p);
        }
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
