// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_log.h"

#include <QDateTime>
#include <cstdio>

void logLine(const QString& text) {
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    line += u' ';
    line.reserve(line.size() + text.size() + 1);
    for (const QChar c : text) {
        line += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                    ? QChar(u' ')
                    : c;
    }
    line += u'\n';
    // Flushed at once, so that a log read through a pipe or a file is never behind.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}
