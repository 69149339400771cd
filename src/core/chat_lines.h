// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The non-blank lines of a chat text: a line ends at a CR (an LF right after it is skipped, a
// lone LF stays in the line); lines of spaces only are dropped, others kept as they are. They are
// kept as places in the text's code page bytes, which are shared with the chat rather than
// copied, and a line is widened only when it is read: a long chat costs little more than its
// bytes.
class ChatLines {
public:
    // The lines of text from position from on.
    ChatLines(const QByteArray& text, qsizetype from);

    qsizetype size() const { return qsizetype(lines_.size()); }
    QString at(qsizetype i) const;
    // The line as it stands in the text's code page bytes.
    QByteArrayView bytesAt(qsizetype i) const;
    QStringList toStringList() const;

private:
    QByteArray text_;
    std::vector<std::pair<qsizetype, qsizetype>> lines_; // start and length of each
};
