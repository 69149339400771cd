// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's name towards the chat bridge, and the title of its message boxes.
inline const QString kAppTitle = QStringLiteral("Kobi Lask Bingo Card");
