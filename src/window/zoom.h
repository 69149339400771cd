// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QProxyStyle>
#include <QRect>

// At 96 dots per inch and 100 %.
constexpr int kTwipsPerPixel = 15;

// Twips to pixels at 96 dots per inch, drawn at a zoom in percent. Every measure is rounded down
// on its own, as at 100 % always.
constexpr int twipsToPixels(int twips, int zoomPercent = 100) {
    return twips * zoomPercent / (kTwipsPerPixel * 100);
}

inline QRect twipsToPixels(const QRect& twips, int zoomPercent) {
    return QRect(twipsToPixels(twips.left(), zoomPercent), twipsToPixels(twips.top(), zoomPercent),
                 twipsToPixels(twips.width(), zoomPercent),
                 twipsToPixels(twips.height(), zoomPercent));
}

// The font drawn at a zoom on a screen of the given logical dots per inch: as large against the
// window's pixels as at 96 dots per inch, so that the text fits its control on any screen.
QFont zoomedFont(const QFont& font, int zoomPercent, qreal logicalDpi);

// The size to draw at until the player picks one. Where Qt scales the window to the screen by a
// device pixel ratio, that is 100 %; where a screen reports more dots per inch and Qt does not
// scale, the largest size that does not pass that screen's own scale.
int zoomPercentForScreen(qreal logicalDpi, qreal devicePixelRatio);

// The application's style with the check boxes' indicators drawn at a zoom, so that a tick grows
// with its caption. Only set on widgets while the zoom is not 100 %.
class ZoomedIndicatorStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void setZoom(int percent) { zoomPercent_ = percent; }
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    int zoomPercent_ = 100;
};
