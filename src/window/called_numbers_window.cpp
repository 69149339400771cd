// SPDX-License-Identifier: GPL-3.0-or-later
#include "called_numbers_window.h"

#include "play/called_numbers.h"
#include "play/game_state.h"
#include "qt_colour.h"
#include "rules/card.h"
#include "zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Scaled by integer percent in setZoom; for example, 22 * 125 / 100 gives 27 pixels.
constexpr int kNumberSize = 22; // pixels at 100 %, each number of the board
// This is the point size before zoom; setZoom scales it with the rest.
constexpr qreal kLatestCallPoints = 28;

// A screen reader is told of a name change: only of a real one.
void setAccessibleNameIfDiffers(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

// Shown or hidden with this window, whether that is shown now or not.
void setVisibleTo(QWidget* widget, const QWidget* window, bool visible) {
    // isVisibleTo asks whether the widget would show with the window, so this works while the
    // window itself is hidden, and setVisible runs only on a change.
    if (widget->isVisibleTo(window) != visible) {
        widget->setVisible(visible);
    }
}

// The game's name comes first, then one ticked card per line, or a single placeholder line when
// there are none.
QString gameLines(const QString& game, const QStringList& cards) {
    return game + u'\n' + (cards.isEmpty() ? QStringLiteral("No card ticked") : cards.join(u'\n'));
}
} // namespace

// A tool window kept above the other windows.
CalledNumbersWindow::CalledNumbersWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("calledNumbersWindow"));
    setWindowTitle(QStringLiteral("Called Numbers"));
    auto* layout = new QVBoxLayout(this);
    // With SetFixedSize the window follows the layout's size hint, so it cannot be resized by hand
    // and it resizes itself when setZoom changes the labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* board = new QGridLayout;
    board->setSpacing(1);
    // Row r holds the letter and then 15r + 1 to 15r + 15; for example, row 2 holds 31 to 45.
    for (int row = 0; row < 5; ++row) {
        auto* letter = new QLabel(QString(QLatin1Char(columnLetter(row + 1))), this);
        letters_.at(std::size_t(row)) = letter;
        letter->setAlignment(Qt::AlignCenter);
        board->addWidget(letter, row, 0);
        for (int i = 1; i <= 15; ++i) {
            const int number = 15 * row + i;
            auto* label = new QLabel(QString::number(number), this);
            label->setObjectName(QStringLiteral("number%1").arg(number));
            label->setAlignment(Qt::AlignCenter);
            // Without autofill, the Window colour that sync sets in the palette would not be
            // painted.
            label->setAutoFillBackground(true);
            board->addWidget(label, row, i);
            numbers_.at(std::size_t(number - 1)) = label;
        }
    }
    layout->addLayout(board);

    latestCall_ = new QLabel(this);
    latestCall_->setObjectName(QStringLiteral("latestCall"));
    latestCall_->setAlignment(Qt::AlignCenter);
    layout->addWidget(latestCall_);

    auto addLabel = [&](QLabel*& label, const char* name) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        layout->addWidget(label);
    };
    addLabel(earlierCalls_, "earlierCalls");
    earlierCalls_->setAlignment(Qt::AlignCenter);
    addLabel(bingoToGo_, "bingoToGo");
    addLabel(jackpotToGo_, "jackpotToGo");
    addLabel(hostAnswer_, "hostAnswer");
    addLabel(drawCheck_, "drawCheck");
    // It stays hidden until sync is given a non-empty draw check.
    drawCheck_->hide();
    // A screen reader hears each new call: the label's accessible name changes with it.
    latestCall_->setAccessibleName(QStringLiteral("No call yet"));
    // The chat's words are shown as they were typed: markup in them is no order to load or link
    // anything.
    for (QLabel* label : {earlierCalls_, bingoToGo_, jackpotToGo_, hostAnswer_, drawCheck_}) {
        label->setTextFormat(Qt::PlainText);
    }
    // The window starts at 100 % for its own logical DPI until the owner calls setZoom.
    setZoom(100, logicalDpiY());
}

void CalledNumbersWindow::setZoom(int percent, qreal logicalDpi) {
    const QFont window = zoomedFont(QApplication::font(), percent, logicalDpi);
    setFont(window);
    QFont bold = window;
    bold.setBold(true);
    const int size = kNumberSize * percent / 100;
    for (QLabel* letter : letters_) {
        letter->setFont(bold);
        letter->setFixedSize(size, size);
    }
    for (QLabel* number : numbers_) {
        number->setFixedSize(size, size);
    }
    QFont large = bold;
    large.setPointSizeF(kLatestCallPoints);
    large = zoomedFont(large, percent, logicalDpi);
    latestCall_->setFont(large);
    // The height of one line keeps the label from collapsing while no call has been made.
    latestCall_->setMinimumHeight(QFontMetrics(large).height());
    // The labels wrap within the width of the numbers rather than widen the window.
    for (QLabel* label : {earlierCalls_, bingoToGo_, jackpotToGo_, hostAnswer_, drawCheck_}) {
        // Sixteen columns (the letter and fifteen numbers), each one pixel of spacing wider: 16 *
        // 23 = 368 pixels at 100 %.
        label->setFixedWidth(16 * (size + 1));
    }
    // The fixed-size layout then shrinks or grows the window to the new sizes.
    adjustSize();
}

void CalledNumbersWindow::sync(const CalledNumbers& called, Colour marker,
                               const CalledNumbersView& view) {
    const QColor lit = toQColor(marker);
    const QColor open = Qt::white;
    for (int n = 1; n <= 75; ++n) {
        // Called numbers get the marker colour, and the others white.
        setPaletteColour(numberLabel(n), QPalette::Window, called.contains(n) ? lit : open);
        setAccessibleNameIfDiffers(numberLabel(n), called.contains(n)
                                                       ? callName(n) + QStringLiteral(", called")
                                                       : callName(n));
    }
    // The text and name change only on a new call, so a repeated sync does not announce the same
    // call again.
    if (latestCall_->text() != view.latestCall) {
        latestCall_->setText(view.latestCall);
        // The name change is the announcement: Qt 6.4 has no event of its own for one.
        setAccessibleNameIfDiffers(latestCall_,
                                   view.latestCall.isEmpty()
                                       ? QStringLiteral("No call yet")
                                       : QStringLiteral("Called %1").arg(view.latestCall));
    }
    // The earlier calls are joined by two spaces after "Before: "; with none, the label is
    // emptied.
    earlierCalls_->setText(view.earlierCalls.isEmpty()
                               ? QString()
                               : QStringLiteral("Before: ") +
                                     view.earlierCalls.join(QStringLiteral("  ")));
    bingoToGo_->setText(gameLines(view.bingoGame, view.bingoToGo));
    const bool jackpot = !view.jackpotGame.isEmpty();
    jackpotToGo_->setText(jackpot ? gameLines(view.jackpotGame, view.jackpotToGo) : QString());
    // The jackpot lines are shown only while a jackpot game is named.
    setVisibleTo(jackpotToGo_, this, jackpot);
    hostAnswer_->setText(
        view.hostAnswer.isEmpty()
            ? QStringLiteral("No answer from the host yet")
            : QStringLiteral("Host's answer, %1:\n%2").arg(view.hostAnswerTime, view.hostAnswer));
    // Only a host that seals its draws has one to check.
    drawCheck_->setText(view.drawCheck);
    setVisibleTo(drawCheck_, this, !view.drawCheck.isEmpty());
}

void CalledNumbersWindow::showBesideParent() {
    QWidget* card = parentWidget();
    // The size is brought up to date first, so the width used to fit the window on the screen is
    // the current one.
    adjustSize();
    QPoint place = card->frameGeometry().topRight() + QPoint(4, 0);
    if (const QScreen* screen = card->screen()) {
        const QRect room = screen->availableGeometry();
        // If it would pass the screen's right edge, it goes 4 pixels to the left of the parent
        // instead, but never past the screen's left edge.
        if (place.x() + frameGeometry().width() > room.right()) {
            place.setX(
                std::max(room.left(), card->frameGeometry().left() - frameGeometry().width() - 4));
        }
    }
    move(place);
    show();
}

void CalledNumbersWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The callback is optional and runs only when it has been set.
    if (onClosedByPlayer) {
        onClosedByPlayer();
    }
}

void CalledNumbersWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden by the window manager, not by the program; but not along with a minimised parent.
    const QWidget* card = parentWidget();
    // Only hides from outside the application count; a hide that comes with the parent being
    // hidden or minimised is not taken as the player's choice.
    if (event->spontaneous() && card->isVisible() && !card->isMinimized() && onClosedByPlayer) {
        onClosedByPlayer();
    }
}
