#include "colour.h"

Colour colourFromText(const QString& text, Colour fallback) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF) {
        return fallback;
    }
    return static_cast<Colour>(value);
}
