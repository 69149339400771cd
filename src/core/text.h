// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The texts of the game are trimmed of spaces only: another blank is part of a name.
// The same rule holds for the single-byte lines of the files.
QStringView trimSpaces(QStringView text);
QByteArrayView trimSpaces(QByteArrayView text);
inline bool isBlank(QStringView text) {
    return trimSpaces(text).isEmpty();
}

// Line breaks and the other control characters would split a line of a file, or a window title,
// in two: texts that end up there leave them out. C1 controls and the Unicode line and paragraph
// separators count too.
QString withoutControlCharacters(QStringView text);
// The same for the single-byte lines of the files: the C0 controls and DEL.
QByteArray withoutControlCharacters(QByteArrayView line);
