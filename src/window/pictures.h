// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn rather than shipped.
QPixmap dragIconPicture(); // a small bingo card, 32 x 32, its cells transparent
QIcon windowIcon();        // 32 x 32 and 16 x 16
