// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_label.h"

#include "board/board.h"
#include "qt_colour.h"
#include "rules/card.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The role is chosen once, when the interface is made: a label that has the "cell" property at
// that moment is a Cell, and any other label a ColumnHeader.
class BoardLabelAccessible final : public QAccessibleWidget {
public:
    explicit BoardLabelAccessible(BoardLabel* label)
        : QAccessibleWidget(label, label->property("cell").isValid() ? QAccessible::Cell
                                                                     : QAccessible::ColumnHeader) {}

    // The name and value come from the label itself; every other text falls back to the plain
    // widget's.
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const BoardLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->spokenName();
        case QAccessible::Value:
            return label->spokenValue();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Qt asks each installed factory for every object; returning nullptr leaves labels of other kinds
// to the factories that follow.
QAccessibleInterface* boardLabelAccessible(const QString& className, QObject* object) {
    // BoardLabel has no meta-object of its own: the cast checks what the class name cannot.
    if (className == QLatin1String("QLabel")) {
        if (auto* label = dynamic_cast<BoardLabel*>(object)) {
            return new BoardLabelAccessible(label);
        }
    }
    return nullptr;
}
} // namespace

// The static is set up only on the first call, so calling this again never installs the factory a
// second time.
void installBoardLabelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(boardLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// Margins as wide as the border keep the text off the border, and autofill makes the Window colour
// set by setBackground paint the background.
BoardLabel::BoardLabel(QWidget* parent) : QLabel(parent) {
    // The border is drawn here rather than as a frame, which would take the text's colour.
    setContentsMargins(borderWidth_, borderWidth_, borderWidth_, borderWidth_);
    borderColour_ = palette().color(QPalette::WindowText);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void BoardLabel::setBackground(QColor colour) {
    setPaletteColour(this, QPalette::Window, colour);
}

// Nothing happens when the mark is unchanged; a header has no value, so only a cell tells screen
// readers.
void BoardLabel::setMarked(bool marked) {
    if (marked == marked_) {
        return;
    }
    marked_ = marked;
    // Both events go out because the spoken name ends with the value; they are sent only while
    // accessibility is active.
    if (cell() && QAccessible::isActive()) {
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleValueChangeEvent value(this, spokenValue());
        QAccessible::updateAccessibility(&value);
    }
}

void BoardLabel::setTextColour(QColor colour) {
    setPaletteColour(this, QPalette::WindowText, colour);
}

void BoardLabel::setBorderColour(QColor colour) {
    if (colour != borderColour_) {
        borderColour_ = colour;
        update();
    }
}

// The margins follow the width so that the text keeps clear of a thicker border.
void BoardLabel::setBorderWidth(int width) {
    if (width != borderWidth_) {
        borderWidth_ = width;
        setContentsMargins(width, width, width, width);
        update();
    }
}

int BoardLabel::cell() const {
    // A label without the property reads as 0, a header.
    return property("cell").toInt();
}

// Example: a cell on card 3 at a position in the G column, with text 52 and not marked, gives
// "Card 3, G 52, not marked"; an empty cell says "blank" in place of its number.
QString BoardLabel::spokenName() const {
    const int n = cell();
    if (n == 0) {
        return accessibleName();
    }
    const int card = Board::cardOfCell(n);
    const int position = Board::positionOfCell(n);
    const QString what = position == Board::kFreeSpot
                             ? QStringLiteral("free spot")
                             : QStringLiteral("%1 %2").arg(
                                   QChar(QLatin1Char(columnLetter(columnOfPosition(position)))),
                                   text().isEmpty() ? QStringLiteral("blank") : text());
    // The second arg call fills %2 and %3 at once.
    return QStringLiteral("Card %1, %2, %3").arg(card).arg(what, spokenValue());
}

QString BoardLabel::spokenValue() const {
    if (cell() == 0) {
        return QString();
    }
    return marked_ ? QStringLiteral("marked") : QStringLiteral("not marked");
}

// The press goes only to the handler, never on to QLabel; without a handler it is dropped.
void BoardLabel::mousePressEvent(QMouseEvent* event) {
    if (press_) {
        press_(event->button(), event->modifiers());
    }
}

// A key the handler does not use goes on to QLabel, so it can still reach the parent widgets.
void BoardLabel::keyPressEvent(QKeyEvent* event) {
    if (key_ && key_(*event)) {
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

// The label is painted first, so the frames lie over its background and text.
void BoardLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    const auto drawFrame = [&painter](const QRect& outer, int width, const QColor& colour) {
        // The four strips are filled rectangles, not pen lines: with width 1 on a 40-pixel label,
        // the bottom strip starts at row 39 because bottom() is the last row.
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width),
                         colour);
        painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
        painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()),
                         colour);
    };
    drawFrame(rect(), borderWidth_, borderColour_);
    // The focus frame lies just inside the border and is one pixel thicker than it.
    if (hasFocus()) {
        // A frame just inside the border, in the text's colour, which stands out on the cell's
        // background.
        drawFrame(rect().adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_),
                  borderWidth_ + 1, palette().color(QPalette::WindowText));
    }
}
