// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// The board's colours are 0x00BBGGRR; Qt's are given red first.
inline QColor toQColor(Colour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Sets one colour of a widget's palette; a widget that already shows it is left alone, as the
// windows bring every widget in line with the game at each drawing.
inline void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    if (widget->palette().color(role) != colour) {
        QPalette p = widget->palette();
        p.setColor(role, colour);
        widget->setPalette(p);
    }
}
