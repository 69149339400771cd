// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include "board_label.h"
#include "zoom.h"

#include <QApplication>

namespace {
QFont classicFont(const QString& family, bool bold) {
    QFont font(family);
    font.setStyleHint(family.contains(QLatin1String("Sans")) ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(8.25);
    // The classic bitmap faces are narrow; where they are missing a condensed face keeps the
    // captions inside their small controls.
    font.setStretch(QFont::Condensed);
    font.setBold(bold);
    return font;
}
} // namespace

void Placement::place(QWidget* widget, QRect twips, std::optional<Font> kind) {
    placed_.push_back({widget, twips, kind});
    widget->setGeometry(twipsToPixels(twips, zoomPercent_));
    if (kind) {
        widget->setFont(font(*kind));
    }
}

QFont Placement::font(Font kind) const {
    switch (kind) {
    case Font::SansBold:
        return zoomedFont(classicFont(QStringLiteral("MS Sans Serif"), true), zoomPercent_,
                          logicalDpi_);
    case Font::Serif:
        return zoomedFont(classicFont(QStringLiteral("MS Serif"), false), zoomPercent_,
                          logicalDpi_);
    case Font::Window:
        break;
    }
    const QFont zoomed = zoomedFont(QApplication::font(), zoomPercent_, logicalDpi_);
    // The window's own font, unchanged, is left to be inherited as it always was.
    return zoomed == QApplication::font() ? QFont() : zoomed;
}

void Placement::applyZoom(int percent, qreal logicalDpi) {
    zoomPercent_ = percent;
    logicalDpi_ = logicalDpi;
    // Neighbouring cells share their border: two pixels wide once they overlap by two.
    const int lineWidth = twipsToPixels(15, percent);
    for (const Placed& placed : placed_) {
        placed.widget->setGeometry(twipsToPixels(placed.twips, percent));
        if (placed.font) {
            placed.widget->setFont(font(*placed.font));
        }
        if (auto* label = dynamic_cast<BoardLabel*>(placed.widget)) {
            label->setBorderWidth(lineWidth);
        }
    }
}
