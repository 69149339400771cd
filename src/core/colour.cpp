// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour.h"

#include <cmath>

namespace {
// The share of one 8-bit sRGB channel in the light a screen gives, from 0 to 1.
double linearChannel(Colour channel) {
    // Only the low byte counts: callers shift the colour by 0, 8 or 16 bits to reach red, green or
    // blue in the 0x00BBGGRR order.
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Colour colour) {
    return 0.2126 * linearChannel(colour) + 0.7152 * linearChannel(colour >> 8) +
           0.0722 * linearChannel(colour >> 16);
}
} // namespace

Colour colourFromText(const QString& text, Colour fallback) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF) {
        return fallback;
    }
    return static_cast<Colour>(value);
}

Colour readableTextColour(Colour background) {
    const double luminance = relativeLuminance(background);
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    // Ties go to black. Grey 0x808080 has a luminance of about 0.216, which gives 5.3 against
    // black and 3.9 against white, so it gets black.
    return againstWhite > againstBlack ? kWhite : kBlack;
}
