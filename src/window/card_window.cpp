#include "card_window.h"

#include "board_label.h"
#include "caption_button.h"
#include "pictures.h"
#include "qt_colour.h"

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
                       QString windowsDirectory, QString workingDirectory, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowStaysOnTopHint) {
    const QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    Environment env{bridge,
                    *this,
                    clock,
                    random,
                    std::move(windowsDirectory),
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
        holder->setObjectName(QStringLiteral("CardHolder%1").arg(c));
        holder->setGeometry(twipsRect(holderPlaces[c - 1][0], holderPlaces[c - 1][1], 1230, 1725));

        auto* b = new BoardLabel(holder);
        b->setObjectName(QStringLiteral("lblB%1").arg(c));
        b->setGeometry(twipsRect(0, 0, 255, 255));
        b->setFont(sansBold());
        b->setText(QStringLiteral("B"));
        b->setCursor(dragHandleCursor);
        b->onPress([this, c](Qt::MouseButton, Qt::KeyboardModifiers) {
            act([&] { game_->lblBMouseDown(c); });
            beginDrag();
        });
        bHeaders_.at(c - 1) = b;

        for (int k = 1; k <= 4; ++k) {
            const int h = 5 * (c - 1) + k + 1;
            auto* header = new BoardLabel(holder);
            header->setObjectName(QStringLiteral("Card_Label%1").arg(h));
            header->setGeometry(twipsRect(240 * k, 0, 255, 255));
            header->setFont(sansBold());
            header->onPress([this, h](Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                const bool modifier =
                    mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
                act([&] { game_->Card_Label_MouseDown(h, toMouseButton(button), modifier); });
            });
            headers_.at(h - 1) = header;
        }

        for (int pos = 1; pos <= 25; ++pos) {
            const int cell = Board::cellAt(c, pos);
            const int col = (pos - 1) / 5;
            const int row = (pos - 1) % 5;
            auto* label = new BoardLabel(holder);
            label->setObjectName(QStringLiteral("Card_Value%1").arg(cell));
            label->setProperty("cell", cell);
            label->setGeometry(twipsRect(240 * col, 240 + 240 * row, 255, 255));
            label->setFont(pos == Board::kFreeSpot ? serif() : sansBold());
            label->onPress([this, cell](Qt::MouseButton button, Qt::KeyboardModifiers) {
                act([&] { game_->cellMouseDown(cell, toMouseButton(button)); });
            });
            cells_.at(cell - 1) = label;
        }

        auto* select = new QCheckBox(holder);
        select->setObjectName(QStringLiteral("Card_Select%1").arg(c));
        select->setGeometry(twipsRect(0, 1470, 1250, 195));
        select->setFont(serif());
        QPalette sp = select->palette();
        sp.setColor(QPalette::WindowText, toQColor(0xC00000));
        select->setPalette(sp);
        connect(select, &QCheckBox::clicked, this, [this, c](bool checked) {
            act([&] {
                game_->model().board.Card_Select(c).checked = checked;
                game_->Card_Select_Click(c);
            });
        });
        selects_.at(c - 1) = select;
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

    GetHost = new CaptionButton(QStringLiteral("Host"), central);
    place(GetHost, "GetHost", twipsRect(1260, 30, 1215, 240), nullptr);
    GetHost->setToolTip(QStringLiteral("Click to refresh host name"));
    connect(GetHost, &QPushButton::clicked, this, [this] { act([&] { game_->GetHost_Click(); }); });

    Host = new QLineEdit(central);
    place(Host, "Host", twipsRect(1260, 270, 1215, 285), &serifFont);
    Host->setToolTip(QStringLiteral("To refresh the host name automatically, clear this box."));
    connect(Host, &QLineEdit::textEdited, this,
            [this](const QString& text) { game_->model().Host = text; });

    Game_Label = new QLabel(QStringLiteral("Game"), central);
    place(Game_Label, "Game_Label", twipsRect(1320, 585, 1095, 195), nullptr);
    Game_Label->setAlignment(Qt::AlignCenter);
    Game_Label->setToolTip(
        QStringLiteral("Tip: For lines \"the hard way\" simply deselect the free spot"));

    Bingo_Game = new QComboBox(central);
    place(Bingo_Game, "Bingo_Game", twipsRect(1260, 765, 1215, 315), &serifFont);
    Bingo_Game->setEditable(true);
    Bingo_Game->setInsertPolicy(QComboBox::NoInsert);
    connect(Bingo_Game, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { game_->model().Bingo_Game = text; });

    JP_Label = new QLabel(QStringLiteral("Jackpot"), central);
    place(JP_Label, "JP_Label", twipsRect(1320, 1080, 1095, 195), nullptr);
    JP_Label->setAlignment(Qt::AlignCenter);

    Jackpot_Game = new QComboBox(central);
    place(Jackpot_Game, "Jackpot_Game", twipsRect(1260, 1260, 1215, 315), &serifFont);
    Jackpot_Game->setEditable(true);
    Jackpot_Game->setInsertPolicy(QComboBox::NoInsert);
    connect(Jackpot_Game, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { game_->model().Jackpot_Game = text; });
    connect(Jackpot_Game, &QComboBox::activated, this, [this](int index) {
        act([&] {
            game_->model().Jackpot_Game = Jackpot_Game->itemText(index);
            game_->Jackpot_Game_Click();
        });
    });

    Num_Called = new QLabel(central);
    place(Num_Called, "Num_Called", twipsRect(1260, 1575, 1215, 195), &serifFont);
    Num_Called->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Reg_Selected = new CaptionButton(QStringLiteral("Register Selected"), central);
    place(Reg_Selected, "Reg_Selected", twipsRect(1260, 1800, 1215, 315), &serifFont);
    connect(Reg_Selected, &QPushButton::clicked, this,
            [this] { act([&] { game_->Reg_Selected_Click(); }); });

    Auto_Mark = new CaptionButton(central);
    place(Auto_Mark, "Auto_Mark", twipsRect(1260, 2130, 1215, 315), &serifFont);
    connect(Auto_Mark, &QPushButton::clicked, this,
            [this] { act([&] { game_->Auto_Mark_Click(); }); });

    Call_Bingo = new CaptionButton(central);
    place(Call_Bingo, "Call_Bingo", twipsRect(1260, 2475, 1215, 405), &sansBoldFont);
    connect(Call_Bingo, &QPushButton::clicked, this,
            [this] { act([&] { game_->Call_Bingo_Click(); }); });

    Call_Jackpot = new CaptionButton(central);
    place(Call_Jackpot, "Call_Jackpot", twipsRect(1260, 2910, 1215, 435), &sansBoldFont);
    connect(Call_Jackpot, &QPushButton::clicked, this,
            [this] { act([&] { game_->Call_Jackpot_Click(); }); });

    for (QWidget* w : std::initializer_list<QWidget*>{GetHost, Reg_Selected, Auto_Mark, Call_Bingo,
                                                      Call_Jackpot}) {
        w->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget* order[] = {Host,      Reg_Selected, Call_Bingo, Call_Jackpot,
                        Auto_Mark, Jackpot_Game, GetHost,    Bingo_Game};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
    QWidget* previous = Bingo_Game;
    for (QCheckBox* select : selects_) {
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
    options->setObjectName(QStringLiteral("Option"));
    addMenuAction(options, QStringLiteral("ExitGame"), QStringLiteral("Exit"),
                  [this] { game_->ExitGame_Click(); });

    QMenu* shown = options->addMenu(QStringLiteral("Number of Cards to Display"));
    shown->setObjectName(QStringLiteral("Cardstoshow"));
    addMenuAction(shown, QStringLiteral("xxx"), QStringLiteral("This deselects all hidden cards"),
                  nullptr);
    for (int i = 1; i <= 4; ++i) {
        addMenuAction(shown, QStringLiteral("showcards%1").arg(i),
                      QStringLiteral("        %1").arg(2 * i),
                      [this, i] { game_->showcards_Click(i); });
    }

    QMenu* cards = options->addMenu(QStringLiteral("Cards"));
    cards->setObjectName(QStringLiteral("nCards"));
    addMenuAction(cards, QStringLiteral("GenCards"), QStringLiteral("New Cards"),
                  [this] { game_->GenCards_Click(); });
    QMenu* save = cards->addMenu(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("savecard"));
    QMenu* restore = cards->addMenu(QStringLiteral("Restore"));
    restore->setObjectName(QStringLiteral("restorecard"));
    for (int i = 1; i <= 9; ++i) {
        const QString caption =
            i == 9 ? QStringLiteral("All Cards") : QStringLiteral("Card %1").arg(i);
        addMenuAction(save, QStringLiteral("savecards%1").arg(i), caption,
                      [this, i] { game_->savecards_Click(i); });
        addMenuAction(restore, QStringLiteral("restorecards%1").arg(i),
                      i == 5 ? QStringLiteral("card 5") : caption,
                      [this, i] { game_->restorecards_Click(i); });
    }

    QMenu* personalize = options->addMenu(QStringLiteral("Personalize"));
    personalize->setObjectName(QStringLiteral("pers"));
    addMenuAction(personalize, QStringLiteral("mColor"), QStringLiteral("Marker Colours"),
                  [this] { game_->mColor_Click(); });
    addMenuAction(personalize, QStringLiteral("Personalise"),
                  QStringLiteral("Window Title (Enter your name in the host box and click here "
                                 "again)"),
                  [this] { game_->Personalise_Click(); });

    QMenu* autoCalls = options->addMenu(QStringLiteral("Auto Calls"));
    autoCalls->setObjectName(QStringLiteral("AutoCalls"));
    addMenuAction(
        autoCalls, QStringLiteral("BACON"), QString(), [this] { game_->BACON_Click(); }, true);
    addMenuAction(
        autoCalls, QStringLiteral("JPACON"), QString(), [this] { game_->JPACON_Click(); }, true);
    addMenuAction(autoCalls, QStringLiteral("BothOFF"), QStringLiteral("Both Off"),
                  [this] { game_->BothOFF_Click(); });
    addMenuAction(autoCalls, QStringLiteral("BothOn"), QStringLiteral("Both ON"),
                  [this] { game_->BothOn_Click(); });
    addMenuAction(autoCalls, QStringLiteral("NewGames"), QStringLiteral("Add / Edit Games"),
                  [this] { game_->NewGames_Click(); });

    QMenu* interval = options->addMenu(QStringLiteral("AutoMark Interval"));
    interval->setObjectName(QStringLiteral("ami"));
    for (int i = 1; i <= 20; ++i) {
        addMenuAction(
            interval, QStringLiteral("AMS%1").arg(i), game_->model().AMS(i).caption,
            [this, i] { game_->AMS_Click(i); }, true);
    }

    addMenuAction(options, QStringLiteral("ClearMarks"),
                  QStringLiteral("Clear All Marks - New Game"),
                  [this] { game_->ClearMarks_Click(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help"));
    addMenuAction(help, QStringLiteral("About"), QStringLiteral("About"),
                  [this] { game_->About_Click(); });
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
    focusHost();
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
        act([&] { game_->cellDragDrop(cell.toInt()); });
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
        const CellControl& cell = board.Card_Value(n);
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
            const HeaderControl& header = board.Card_Label(h);
            setTextIfDiffers(label, header.caption);
            label->setBackground(toQColor(header.background));
            if (label->toolTip() != header.toolTip) {
                label->setToolTip(header.toolTip);
            }
        }
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        bHeaderWidget(c)->setBackground(toQColor(board.lblB(c)));
        QCheckBox* select = selectWidget(c);
        setTextIfDiffers(select, board.Card_Select(c).caption);
        if (select->isChecked() != board.Card_Select(c).checked) {
            const QSignalBlocker blocker(select);
            select->setChecked(board.Card_Select(c).checked);
        }
    }

    if (Host->text() != m.Host) {
        Host->setText(m.Host);
    }
    setItemsIfDiffer(Bingo_Game, m.bingoGameList);
    setEditTextIfDiffers(Bingo_Game, m.Bingo_Game);
    setItemsIfDiffer(Jackpot_Game, m.jackpotGameList);
    setEditTextIfDiffers(Jackpot_Game, m.Jackpot_Game);
    setTextIfDiffers(Num_Called, m.Num_Called);
    setTextIfDiffers(Auto_Mark, m.Auto_Mark);
    setTextIfDiffers(Call_Bingo, m.Call_Bingo);
    setTextIfDiffers(Call_Jackpot, m.Call_Jackpot);

    auto syncItem = [this](const QString& name, const MenuItem& item) {
        QAction* action = menuAction(name);
        if (action->text() != item.caption) {
            action->setText(item.caption);
        }
        if (action->isChecked() != item.checked) {
            action->setChecked(item.checked);
        }
    };
    syncItem(QStringLiteral("BACON"), m.BACON);
    syncItem(QStringLiteral("JPACON"), m.JPACON);
    for (int i = 1; i <= 20; ++i) {
        syncItem(QStringLiteral("AMS%1").arg(i), m.AMS(i));
    }
}

void CardWindow::showMessage(const QString& text, const QString& title) {
    sync();
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::Ok, this);
    box.exec();
}

bool CardWindow::askYesNo(const QString& text, const QString& title) {
    sync();
    QMessageBox box(QMessageBox::Critical, title, displayText(text),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CardWindow::focusHost() {
    Host->setFocus(Qt::OtherFocusReason);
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
    act([&] { game_->ExitGame_Click(); });
}

void CardWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (isVisible()) {
        game_->model().window.left = x() * kTwipsPerPixel;
        game_->model().window.top = y() * kTwipsPerPixel;
    }
}
