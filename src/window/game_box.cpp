// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_box.h"

#include <QEvent>
#include <QLineEdit>

namespace {
// QLineEdit keeps this much room on each side of its text, and one pixel for the cursor.
constexpr int kLineEditSideMargin = 2;
constexpr int kCursorWidth = 1;
// Text drawn smaller than this share of the box's own size would be harder to read than to
// scroll.
constexpr int kSmallestPercent = 70;
} // namespace

GameBox::GameBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { fitText(); });
}

void GameBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitText();
    }
}

void GameBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    fitText();
}

void GameBox::fitText() {
    QLineEdit* edit = lineEdit();
    if (!edit) {
        return;
    }
    const QString text = edit->text();
    const int room = edit->contentsRect().width() - 2 * kLineEditSideMargin - kCursorWidth;
    QFont fitting = font();
    const int fullSize = QFontInfo(fitting).pixelSize();
    const int smallest = std::max(1, fullSize * kSmallestPercent / 100);
    for (int size = fullSize; size > smallest; --size) {
        if (QFontMetrics(fitting).horizontalAdvance(text) <= room) {
            break;
        }
        fitting.setPixelSize(size - 1);
    }
    if (fitting == font()) {
        // Follows the box's own font again, whatever it becomes.
        if (edit->testAttribute(Qt::WA_SetFont)) {
            edit->setFont(QFont());
        }
    } else if (edit->font() != fitting) {
        edit->setFont(fitting);
    }
}
