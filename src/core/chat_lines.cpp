// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_lines.h"

#include "core/codepage.h"
#include "core/text.h"

// Splits at each CR and skips one LF right after it. The loop runs while start equals n too, so
// text after the last CR is kept; that last pass finds no CR and ends the loop at n + 1. Example:
// for "a\r\nb", n is 4, so the lines are (0, 1) and (3, 1).
ChatLines::ChatLines(const QByteArray& text, qsizetype from) : text_(text) {
    const QByteArrayView all(text_);
    const qsizetype n = all.size();
    qsizetype start = from;
    while (start <= n) {
        qsizetype end = all.indexOf('\r', start);
        if (end < 0) {
            end = n;
        }
        // Only the places of non-blank lines are stored; the bytes stay in text_.
        if (!trimSpaces(all.sliced(start, end - start)).isEmpty()) {
            lines_.emplace_back(start, end - start);
        }
        start = end + 1;
        if (start < n && all[start] == '\n') {
            ++start;
        }
    }
}

QString ChatLines::at(qsizetype i) const {
    return widen(bytesAt(i));
}

QByteArrayView ChatLines::bytesAt(qsizetype i) const {
    // std::vector::at throws std::out_of_range for an index outside 0 to size() - 1.
    const auto& [start, length] = lines_.at(std::size_t(i));
    return QByteArrayView(text_).sliced(start, length);
}

QStringList ChatLines::toStringList() const {
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) {
        lines.append(at(i));
    }
    return lines;
}
