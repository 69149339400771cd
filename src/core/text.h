#pragma once

#include <QStringView>

// The texts of the game are trimmed of spaces only: a tab or another blank is part of a name.
QStringView trimSpaces(QStringView text);
inline bool isBlank(QStringView text) {
    return trimSpaces(text).isEmpty();
}
