#pragma once

#include <QByteArrayView>
#include <QStringView>

// The texts of the game are trimmed of spaces only: a tab or another blank is part of a name.
// The same rule holds for the single-byte lines of the files.
QStringView trimSpaces(QStringView text);
QByteArrayView trimSpaces(QByteArrayView text);
inline bool isBlank(QStringView text) {
    return trimSpaces(text).isEmpty();
}
