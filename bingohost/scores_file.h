// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_engine.h"

#include <QString>

// The wins per player between runs: a text file of "NICK WINS" lines, and "account:NAME WINS" for
// players known by their accounts (UTF-8), after a comment line. Files from before accounts read
// as they are.
// Reading is tolerant: a missing file is no wins yet, and a line that is not a nick and a number
// of wins is skipped. Writing replaces the file whole or not at all.
struct ScoresFile {
    // Larger files are not read: nobody wins that often, and the host must start anyway.
    static constexpr qint64 kMaxBytes = 1 << 20;

    // The wins kept in path; problem says why a file that is there could not be read. Removes
    // the unfinished copies a killed write left beside the file first.
    static Scores read(const QString& path, QString* problem = nullptr);
    // False, with problem saying why, when the file could not be written.
    static bool write(const QString& path, const Scores& scores, QString* problem = nullptr);
};
