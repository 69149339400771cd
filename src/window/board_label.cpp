#include "board_label.h"

#include <QMouseEvent>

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
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void BoardLabel::mousePressEvent(QMouseEvent* event) {
    if (press_) {
        press_(event->button(), event->modifiers());
    }
}
