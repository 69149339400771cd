// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The per-user data folder of this program (QStandardPaths::AppDataLocation, for example
// ~/.local/share/bingocard), created when missing: where the saved cards and the scratch file live.
// Cards saved in the working folder, where they were kept before, are copied there once, while
// the data folder has none of its own.
QString defaultDataLocation(const QString& workingFolder);
