// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

// Reads the first lines of a small text file with a bound on lines and bytes, so that no file,
// however large or strange, can cost much time or memory. A line ends at CR LF, a lone LF or a
// lone CR; the last line may have no line end. A line cut short by the byte bound is not
// returned: reading stops before it, as at the end of the file. cutShort, when given, tells
// whether the byte bound stopped the reading before maxLines lines.
QList<QByteArray> readTextLines(QIODevice& device, int maxLines, qsizetype maxBytes,
                                bool* cutShort = nullptr);
// The same from a file. Only a regular file is opened: a pipe or a device could block for ever.
QList<QByteArray> readTextFile(const QString& path, int maxLines, qsizetype maxBytes,
                               bool* cutShort = nullptr);

// Writes the file beside the old one and puts it in its place only when it is whole, so a write
// that fails leaves the old file as it was. False when the file could not be written. The
// ending is written after the bytes, so that a long text need not be copied to add it.
bool writeTextFile(const QString& path, QByteArrayView bytes, QByteArrayView ending = {});

// A write killed midway leaves its unfinished copy beside the file, named after it with a dot and
// six letters (QSaveFile's pattern). This removes such copies of the file at path: regular files
// of exactly that form in its folder, nothing else.
void removeUnfinishedWrites(const QString& path);

// A whole number with nothing but spaces around it, in the range of int.
std::optional<int> numberIn(const QByteArray& line);
