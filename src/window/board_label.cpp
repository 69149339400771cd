#include "board_label.h"

#include "board/board.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
class BoardLabelAccessible final : public QAccessibleWidget {
public:
    explicit BoardLabelAccessible(BoardLabel* label)
        : QAccessibleWidget(label, label->property("cell").isValid() ? QAccessible::Cell
                                                                     : QAccessible::ColumnHeader) {}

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

void installBoardLabelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(boardLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

BoardLabel::BoardLabel(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void BoardLabel::setBackground(QColor colour) {
    if (palette().color(QPalette::Window) == colour) {
        return;
    }
    const bool wasMarked = marked();
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    if (cell() && wasMarked != marked() && QAccessible::isActive()) {
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleValueChangeEvent value(this, spokenValue());
        QAccessible::updateAccessibility(&value);
    }
}

void BoardLabel::setTextColour(QColor colour) {
    if (palette().color(QPalette::WindowText) != colour) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, colour);
        setPalette(p);
    }
}

int BoardLabel::cell() const {
    return property("cell").toInt();
}

bool BoardLabel::marked() const {
    // The label shows the model's background: a mark is any colour but white.
    return palette().color(QPalette::Window) != QColor(Qt::white);
}

QString BoardLabel::spokenName() const {
    const int n = cell();
    if (n == 0) {
        return accessibleName();
    }
    const int card = Board::cardOfCell(n);
    const int position = Board::positionOfCell(n);
    const QString what =
        position == Board::kFreeSpot
            ? QStringLiteral("free spot")
            : QStringLiteral("%1 %2").arg(QChar(u"BINGO"[(position - 1) / 5]),
                                          text().isEmpty() ? QStringLiteral("blank") : text());
    return QStringLiteral("Card %1, %2, %3").arg(card).arg(what, spokenValue());
}

QString BoardLabel::spokenValue() const {
    if (cell() == 0) {
        return QString();
    }
    return marked() ? QStringLiteral("marked") : QStringLiteral("not marked");
}

void BoardLabel::mousePressEvent(QMouseEvent* event) {
    if (press_) {
        press_(event->button(), event->modifiers());
    }
}

void BoardLabel::keyPressEvent(QKeyEvent* event) {
    if (key_ && key_(*event)) {
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void BoardLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // The border drawn thicker, in the text's colour, which stands out on the cell's background.
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::WindowText);
    const int thickness = lineWidth() + 1;
    const QRect inside = rect();
    painter.fillRect(QRect(inside.topLeft(), QSize(inside.width(), thickness)), colour);
    painter.fillRect(
        QRect(inside.left(), inside.bottom() - thickness + 1, inside.width(), thickness), colour);
    painter.fillRect(QRect(inside.topLeft(), QSize(thickness, inside.height())), colour);
    painter.fillRect(
        QRect(inside.right() - thickness + 1, inside.top(), thickness, inside.height()), colour);
}
