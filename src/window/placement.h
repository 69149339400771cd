// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <optional>
#include <vector>

class QWidget;

// Where each control stands, in twips at 100 %, and which font it is drawn in: the window's
// layout, drawn at a zoom.
class Placement {
public:
    enum class Font { Window, SansBold, Serif };

    // Gives a widget its place and its font, and draws it at the current zoom. Widgets placed
    // without a font keep the one they inherit.
    void place(QWidget* widget, QRect twips, std::optional<Font> font);
    // Lays out and draws every placed widget at a zoom, on a screen of the given dots per inch.
    void applyZoom(int percent, qreal logicalDpi);
    // A font as drawn at the current zoom; the window's own font, unchanged, is a default one.
    QFont font(Font kind) const;
    int zoomPercent() const { return zoomPercent_; }

private:
    struct Placed {
        QWidget* widget;
        QRect twips;
        std::optional<Font> font;
    };
    std::vector<Placed> placed_;
    int zoomPercent_ = 100;
    qreal logicalDpi_ = 96;
};
