// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include "core/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <limits>

QList<QByteArray> readTextLines(QIODevice& device, int maxLines, qsizetype maxBytes,
                                bool* cutShort) {
    // One byte past the bound tells whether the file goes on. Reads are sized by what the
    // device holds, not by the bound, so a small file costs a small buffer.
    QByteArray data;
    while (data.size() <= maxBytes) {
        const qint64 room = maxBytes + 1 - data.size();
        const QByteArray chunk =
            device.read(std::min(room, std::max<qint64>(device.bytesAvailable(), 4096)));
        if (chunk.isEmpty()) {
            break;
        }
        data += chunk;
    }
    const bool cut = data.size() > maxBytes;
    if (cut) {
        data.truncate(maxBytes);
    }
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (lines.size() < maxLines && start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data.at(end) != '\r' && data.at(end) != '\n') {
            ++end;
        }
        if (end == data.size()) {
            if (!cut) {
                lines.append(data.sliced(start));
            }
            break;
        }
        lines.append(data.sliced(start, end - start));
        start = end + 1;
        if (data.at(end) == '\r' && start < data.size() && data.at(start) == '\n') {
            ++start;
        }
    }
    if (cutShort) {
        *cutShort = cut && lines.size() < maxLines;
    }
    return lines;
}

QList<QByteArray> readTextFile(const QString& path, int maxLines, qsizetype maxBytes,
                               bool* cutShort) {
    if (cutShort) {
        *cutShort = false;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return readTextLines(file, maxLines, maxBytes, cutShort);
}

bool writeTextFile(const QString& path, QByteArrayView bytes, QByteArrayView ending) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // commit() does not notice a short write in its own final flush (a full disk), and would put
    // a cut file in place of the old one; flushing first does notice.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.write(ending.data(), ending.size()) != ending.size() || !file.flush()) {
        file.cancelWriting();
    }
    return file.commit();
}

void removeUnfinishedWrites(const QString& path) {
    const QFileInfo file(path);
    const QDir dir = file.dir();
    const QString fileName = file.fileName();
    const QRegularExpression unfinished(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fileName) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QStringList candidates =
        dir.entryList({fileName + QStringLiteral(".??????")},
                      QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : candidates) {
        if (unfinished.match(name).hasMatch()) {
            QFile::remove(dir.filePath(name));
        }
    }
}

std::optional<int> numberIn(const QByteArray& line) {
    const QByteArrayView text = trimSpaces(QByteArrayView(line));
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == '+' || text.at(i) == '-')) {
        negative = text.at(i) == '-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max() + 1LL) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}
