// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

namespace {
template <typename View> View trimmed(View text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only ' ' is stripped, not tabs or other blanks. A text of spaces alone ends with first
    // meeting last and gives an empty view.
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return text.sliced(first, last - first);
}

// Other_Control holds the C0 and C1 controls and DEL. Line and paragraph separators are added
// because they break a line just the same.
bool isControlCharacter(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}
} // namespace

QString withoutControlCharacters(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isControlCharacter(c)) {
            kept += c;
        }
    }
    return kept;
}

QByteArray withoutControlCharacters(QByteArrayView line) {
    QByteArray kept;
    kept.reserve(line.size());
    for (char c : line) {
        // The cast keeps bytes of 0x80 and up. As a signed char they would be negative and fall
        // below 0x20.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            kept += c;
        }
    }
    return kept;
}

QStringView trimSpaces(QStringView text) {
    return trimmed(text);
}
QByteArrayView trimSpaces(QByteArrayView text) {
    return trimmed(text);
}
