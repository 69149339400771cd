// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// One line of what the host does, after the local time, on standard output. Characters that
// would steer a terminal (outside text can hold them) are shown as spaces.
void logLine(const QString& text);
