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

// Shown or hidden with its parent window, whether that is shown now or not.
inline void setVisibleIfDiffers(QWidget* widget, bool visible) {
    if (widget->isVisibleTo(widget->parentWidget()) != visible) {
        widget->setVisible(visible);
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
