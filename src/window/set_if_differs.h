// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>

// Setters that leave a widget alone when it already shows the value. The windows bring every
// widget in line with the model at each sync; setting an unchanged value would still repaint the
// widget, or tell a screen reader of a change that is none.

inline void setTextIfDiffers(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

inline void setTextIfDiffers(QAbstractButton* button, const QString& text) {
    if (button->text() != text) {
        button->setText(text);
    }
}

inline void setAccessibleNameIfDiffers(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

// True when the colour was changed.
inline bool setPaletteColourIfDiffers(QWidget* widget, QPalette::ColorRole role,
                                      const QColor& colour) {
    if (widget->palette().color(role) == colour) {
        return false;
    }
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
    return true;
}
