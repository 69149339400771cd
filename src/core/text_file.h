// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;
class QSettings;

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

// Writes the file beside the old one and puts it in its place only when it is whole and on the
// disk, so a write that fails, or a process killed midway, leaves the old file as it was. A link
// in the file's place is written through, to the file it names. False when the file could not be
// written. The ending is written after the bytes, so that a long text need not be copied to add
// it. problem, when given, tells what went wrong.
bool writeTextFile(const QString& path, QByteArrayView bytes, QByteArrayView ending = {},
                   QString* problem = nullptr);

// A write killed midway leaves its unfinished copy beside the file, named after it with a mark no
// one else uses: a dot, the file's name, ".partial-" and anything after. This removes such copies
// of the file at path (regular files of that form in its folder, nothing else). Copies that Qt's
// own writers used to leave, "name.XXXXXX", are left alone: a player's "name.backup" has that form
// too.
void removeUnfinishedWrites(const QString& path);

// Writes an INI file in QSettings' own layout through writeTextFile: change() sets the values on
// a QSettings that holds what the file held before, so keys it does not touch stay. False when
// something other than a regular file stands at path, or the file could not be written.
bool writeIniFile(const QString& path, const std::function<void(QSettings&)>& change);

// A whole number with nothing but spaces around it, in the range of int.
std::optional<int> numberIn(const QByteArray& line);
