// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom.h"

#include "core/window_sizes.h"

#include <cmath>

QFont zoomedFont(const QFont& font, int zoomPercent, qreal logicalDpi) {
    QFont zoomed = font;
    // A font set in pixels scales with the zoom alone and never drops below 1: 12 pixels at 150 %
    // gives 18. A font set in points is also scaled by 96 over the dpi, so 8.25 points at 100 % on
    // 120 dpi gives 6.6 points, the same height in pixels as at 96.
    if (font.pixelSize() > 0) {
        zoomed.setPixelSize(std::max(1, font.pixelSize() * zoomPercent / 100));
    } else if (logicalDpi > 0) {
        zoomed.setPointSizeF(font.pointSizeF() * zoomPercent / 100.0 * 96.0 / logicalDpi);
    }
    return zoomed;
}

int zoomPercentForScreen(qreal logicalDpi, qreal devicePixelRatio) {
    if (devicePixelRatio > 1.0 || logicalDpi <= 96.0) {
        return 100;
    }
    // For example, 144 dpi gives 150. The result is the last entry of kZoomPercents not above
    // that, or the first entry if none is.
    const int screenPercent = static_cast<int>(std::lround(logicalDpi * 100.0 / 96.0));
    int percent = kZoomPercents.front();
    for (int candidate : kZoomPercents) {
        if (candidate <= screenPercent) {
            percent = candidate;
        }
    }
    return percent;
}

int ZoomedIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                      const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_CheckBoxLabelSpacing:
        // The tick box and its gap to the caption grow with the zoom: 13 pixels at 150 % gives 19,
        // rounded down.
        return size * zoomPercent_ / 100;
    default:
        return size;
    }
}
