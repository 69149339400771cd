// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

// The style draws the button with its text removed, then the caption is drawn here so it can wrap.
void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect area = rect().adjusted(1, 1, -1, -1);
    // Wrapping is used only when one line would not fit within the 1-pixel inset.
    const bool fits = fontMetrics().horizontalAdvance(text()) <= area.width();
    painter.drawText(area, Qt::AlignCenter | (fits ? 0 : Qt::TextWordWrap), text());
}
