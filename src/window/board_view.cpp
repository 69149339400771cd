// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_view.h"

#include "board_label.h"
#include "pictures.h"
#include "placement.h"
#include "play/board_shows.h"
#include "play/captions.h"
#include "play/view_actions.h"
#include "qt_colour.h"
#include "rules/card.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
// The places of the cards, in twips: two on the left beside the control column, then pairs.
constexpr int kHolderPlaces[8][2] = {{0, 0},    {0, 1680},    {0, 3360}, {1260, 3360},
                                     {0, 5040}, {1260, 5040}, {0, 6720}, {1260, 6720}};

// Qt's middle and extra buttons all become MouseButton::Other, so the game can tell only left,
// right and anything else apart.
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
} // namespace

// The QObject parent is the central widget, so the view is destroyed along with it; every widget
// is built here, before any sync.
BoardView::BoardView(QWidget* central, Placement& placement, BoardActions& actions,
                     std::function<void()> afterAction)
    : QObject(central), central_(central), actions_(actions), afterAction_(std::move(afterAction)) {
    build(central, placement);
}

// Each setOverrideCursor pushes onto Qt's cursor stack and must be matched by one restore, so a
// view destroyed in the middle of a drag pops the drag cursor and stops filtering the
// application's events.
BoardView::~BoardView() {
    if (dragging_) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void BoardView::build(QWidget* central, Placement& placement) {
    const QCursor dragHandleCursor(Qt::UpArrowCursor);
    // kHolderPlaces has one row per card, read at index c - 1, so the loop relies on kCards not
    // exceeding its eight rows.
    for (int c = 1; c <= Board::kCards; ++c) {
        auto* holder = new QWidget(central);
        holder->setObjectName(QStringLiteral("cardHolder%1").arg(c));
        // The holder is passed no font; its labels and check box get their own below.
        placement.place(holder, QRect(kHolderPlaces[c - 1][0], kHolderPlaces[c - 1][1], 1230, 1725),
                        std::nullopt);

        // The B header is not stored in headers_: a press on it starts a card drag instead of
        // reporting a header press.
        auto* b = new BoardLabel(holder);
        b->setObjectName(QStringLiteral("bHeader%1").arg(c));
        placement.place(b, QRect(0, 0, 255, 255), Placement::Font::SansBold);
        b->setText(QString(QLatin1Char(columnLetter(1))));
        b->setAccessibleName(QStringLiteral("Card %1, B header").arg(c));
        b->setAccessibleDescription(
            QStringLiteral("Drag it onto another card to change the order of the cards"));
        b->setCursor(dragHandleCursor);
        // The game hears of the drag, and afterAction runs, before the event filter is installed,
        // so the release is watched only after the report.
        b->onPress([this, c](Qt::MouseButton, Qt::KeyboardModifiers) {
            act([&] { actions_.startDrag(c); });
            beginDrag();
        });
        bHeaders_.at(std::size_t(c - 1)) = b;

        for (int k = 1; k <= 4; ++k) {
            // Headers are numbered five to a card, with the first of each five left for the B
            // header: card 1 gets 2 to 5 and card 2 gets 7 to 10. Slots 1, 6, 11 and so on stay
            // null in headers_.
            const int h = 5 * (c - 1) + k + 1;
            auto* header = new BoardLabel(holder);
            header->setObjectName(QStringLiteral("header%1").arg(h));
            // The boxes are 255 twips wide at a 240-twip step, so neighbours overlap by 15 twips.
            placement.place(header, QRect(240 * k, 0, 255, 255), Placement::Font::SansBold);
            const QChar letter = QLatin1Char(columnLetter(k + 1));
            header->setText(letter);
            header->setToolTip(
                QStringLiteral("You may drag the 'B' to another card to change card order"));
            header->setAccessibleName(QStringLiteral("Card %1, %2 header").arg(c).arg(letter));
            header->onPress([this, h](Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                // Shift, Ctrl and Alt all count as the same single flag; other modifiers are
                // ignored.
                const bool modifier =
                    mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
                act([&] { actions_.pressHeader(h, toMouseButton(button), modifier); });
            });
            headers_.at(std::size_t(h - 1)) = header;
        }

        for (int pos = 1; pos <= 25; ++pos) {
            // Positions run down the columns. For example, pos 7 gives col 1 and row 1, placed at
            // (240, 480) below the header row.
            const int cell = Board::cellAt(c, pos);
            const int col = (pos - 1) / 5;
            const int row = (pos - 1) % 5;
            auto* label = new BoardLabel(holder);
            label->setObjectName(QStringLiteral("cell%1").arg(cell));
            // endDrag reads this property from the widget under the release to find the cell a
            // card was dropped on.
            label->setProperty("cell", cell);
            // Only the free spot is drawn in the serif font.
            placement.place(label, QRect(240 * col, 240 + 240 * row, 255, 255),
                            pos == Board::kFreeSpot ? Placement::Font::Serif
                                                    : Placement::Font::SansBold);
            label->onPress([this, cell](Qt::MouseButton button, Qt::KeyboardModifiers) {
                act([&] { actions_.pressCell(cell, toMouseButton(button)); });
            });
            // The label uses cellKey's result to tell whether the key was handled.
            label->onKey([this, cell](const QKeyEvent& event) { return cellKey(cell, event); });
            cells_.at(std::size_t(cell - 1)) = label;
        }

        auto* select = new QCheckBox(holder);
        select->setObjectName(QStringLiteral("checkBox%1").arg(c));
        placement.place(select, QRect(0, 1470, 1250, 195), Placement::Font::Serif);
        QPalette sp = select->palette();
        sp.setColor(QPalette::WindowText, toQColor(0xC00000));
        select->setPalette(sp);
        // QCheckBox::clicked comes only from the user, not from setChecked, so sync's changes to
        // the box are never reported back to the game.
        connect(select, &QCheckBox::clicked, this,
                [this, c](bool checked) { act([&] { actions_.tickCard(c, checked); }); });
        checkBoxes_.at(std::size_t(c - 1)) = select;
    }
    // Only by Tab, after the check boxes: a click on a cell leaves the focus where it was.
    cellWidget(keyboardCell_)->setFocusPolicy(Qt::TabFocus);
}

// Only one cell sits in the tab chain, after the last check box, so Tab crosses the check boxes in
// card order and then reaches a single cell instead of every cell.
void BoardView::continueTabOrderFrom(QWidget* previous) {
    for (QCheckBox* select : checkBoxes_) {
        QWidget::setTabOrder(previous, select);
        previous = select;
    }
    QWidget::setTabOrder(previous, cellWidget(keyboardCell_));
}

// The report runs first, so whatever afterAction does sees the game as it stands after the
// player's action.
void BoardView::act(const std::function<void()>& report) {
    report();
    afterAction_();
}

void BoardView::sync(const Board& board, const BoardShows& shows, int cardsShown) {
    cardsShown_ = cardsShown;
    for (int n = 1; n <= Board::kCells; ++n) {
        const CardCell& cell = board.cell(n);
        BoardLabel* label = cellWidget(n);
        label->setText(cellCaption(cell.number));
        // The flash and the preview are drawn over the cell's own colour, the later on top.
        Colour shown = cell.colour();
        // Preview bits are tested by the cell's position within its card, so one bit lights that
        // position on every card.
        const bool previewed = (shows.preview & positionBit(Board::positionOfCell(n))) != 0;
        // Flash wins unless the cell is previewed with the preview on top. With a flash and a
        // previewed cell, previewOnTop false shows the flash colour and true shows cyan.
        if (shows.flash && !(previewed && shows.previewOnTop)) {
            shown = shows.flash->cells.at(std::size_t(n - 1));
        } else if (previewed) {
            shown = kCyan;
        }
        label->setBackground(toQColor(shown));
        label->setMarked(cell.marked);
        // On a colour the number is drawn in black or white, whichever reads better; the cell's
        // own text colour is black.
        label->setTextColour(toQColor(shown == kWhite ? kBlack : readableTextColour(shown)));
        label->setBorderColour(toQColor(kBlack));
    }
    // If a card is hidden while holding the keyboard cell, the cell moves to cell 1 and keeps the
    // focus if it had it.
    if (Board::cardOfCell(keyboardCell_) > cardsShown) {
        setKeyboardCell(1, cellWidget(keyboardCell_)->hasFocus());
    }
    for (int h = 1; h <= Board::kHeaders; ++h) {
        // The null placeholder slots are skipped.
        if (BoardLabel* label = headerWidget(h)) {
            // A flash replaces every header's own colour; the B headers below always show the
            // board's colour.
            label->setBackground(toQColor(shows.flash ? shows.flash->headers.at(std::size_t(h - 1))
                                                      : board.headerColour(h)));
        }
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        bHeaderWidget(c)->setBackground(toQColor(board.bHeaderColour(c)));
        QCheckBox* select = checkBoxWidget(c);
        select->setText(checkBoxCaption(c, board.card(c).registration));
        // The box is touched only when it differs, with its signals blocked, so toggled is not
        // emitted either.
        if (select->isChecked() != board.isSelected(c)) {
            const QSignalBlocker blocker(select);
            select->setChecked(board.isSelected(c));
        }
    }
}

void BoardView::beginDrag() {
    // Any release ends the drag, so a second press while one is held down must not push a second
    // override cursor.
    if (dragging_) {
        return; // a second button pressed during the drag
    }
    dragging_ = true;
    QApplication::setOverrideCursor(QCursor(dragIconPicture()));
    // The release ends the drag wherever it is delivered: to the pressed B header under the
    // implicit mouse grab, or to whatever widget a synthetic event is sent to.
    qApp->installEventFilter(this);
}

// While dragging, this sees every event in the application. The first release of any button ends
// the drag, and the event is never consumed, so the release still reaches its widget.
bool BoardView::eventFilter(QObject* watched, QEvent* event) {
    if (dragging_ && event->type() == QEvent::MouseButtonRelease) {
        endDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return QObject::eventFilter(watched, event);
}

// This guard makes a second release, or a call after the destructor's cleanup, do nothing.
void BoardView::endDrag(QPoint globalPosition) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // childAt gives the deepest widget, so over a cell this is the label carrying "cell". A
    // release over a header, a check box, or outside the central widget finds no cell, and no drop
    // is reported.
    QWidget* target = central_->childAt(central_->mapFromGlobal(globalPosition));
    const QVariant cell = target ? target->property("cell") : QVariant();
    if (cell.isValid()) {
        act([&] { actions_.dropOnCell(cell.toInt()); });
    }
}

// Returns true when the key is used, false to leave it to the widget.
bool BoardView::cellKey(int cell, const QKeyEvent& event) {
    const int card = Board::cardOfCell(cell);
    const int position = Board::positionOfCell(cell);
    // Where each card stands in a grid of cells over the board: five columns a card, and the
    // rows of cards below one another.
    const auto gridPlace = [](int c, int p) {
        // Cards in the left column have x 0 and those in the right have x 1260; each 1680 twips
        // down is one row of cards. For example, position 12 on card 4 at (1260, 3360) is grid (5
        // + 2, 10 + 1) = (7, 11). From card 3's right edge, Right goes into card 4.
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
            act([&] { actions_.pressCell(cell, MouseButton::Left); });
        }
        return true;
    default:
        return false;
    }
    const QPoint target = gridPlace(card, position) + step;
    // Only the shown cards are searched, so arrows never land on a hidden card.
    for (int c = 1; c <= cardsShown_; ++c) {
        for (int p = 1; p <= 25; ++p) {
            if (gridPlace(c, p) == target) {
                setKeyboardCell(Board::cellAt(c, p), true);
                return true;
            }
        }
    }
    // The key is still consumed, so an arrow at the edge does not move the focus to another
    // widget.
    return true; // at the edge: the focus stays
}

// Keeps exactly one cell able to take the focus: the old cell loses its focus policy, and the new
// one joins the tab chain after the last check box.
void BoardView::setKeyboardCell(int cell, bool focus) {
    if (cell != keyboardCell_) {
        cellWidget(keyboardCell_)->setFocusPolicy(Qt::NoFocus);
        keyboardCell_ = cell;
        BoardLabel* label = cellWidget(cell);
        label->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(checkBoxes_.back(), label);
    }
    if (focus) {
        cellWidget(cell)->setFocus(Qt::OtherFocusReason);
    }
}
