// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include "core/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

QList<QByteArray> readTextLines(QIODevice& device, int maxLines, qsizetype maxBytes,
                                bool* cutShort) {
    // One byte past the bound tells whether the file goes on. Reads are sized by what the
    // device holds, not by the bound, so a small file costs a small buffer.
    QByteArray data;
    while (data.size() <= maxBytes) {
        // room never exceeds maxBytes + 1, so data grows at most one byte past the bound. With
        // maxBytes 10 and 7 bytes read, the next read asks for at most 4.
        const qint64 room = maxBytes + 1 - data.size();
        const QByteArray chunk =
            device.read(std::min(room, std::max<qint64>(device.bytesAvailable(), 4096)));
        // An empty read ends the loop, whether at the end of the file or on an error.
        if (chunk.isEmpty()) {
            break;
        }
        data += chunk;
    }
    const bool cut = data.size() > maxBytes;
    if (cut) {
        // The extra byte only showed that more follows. Dropping it leaves exactly maxBytes to
        // split.
        data.truncate(maxBytes);
    }
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (lines.size() < maxLines && start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data.at(end) != '\r' && data.at(end) != '\n') {
            ++end;
        }
        // This line runs to the end of the data without a line end. It is kept when the file truly
        // ended, and dropped when the byte bound cut it, since its rest is unknown.
        if (end == data.size()) {
            if (!cut) {
                lines.append(data.sliced(start));
            }
            break;
        }
        lines.append(data.sliced(start, end - start));
        start = end + 1;
        // CR followed by LF is one line end, so "a\r\nb" gives two lines, not "a", "" and "b".
        if (data.at(end) == '\r' && start < data.size() && data.at(start) == '\n') {
            ++start;
        }
    }
    // A cut only counts when the bound stopped the reading. If maxLines was reached first, the
    // bytes cut later made no difference.
    if (cutShort) {
        *cutShort = cut && lines.size() < maxLines;
    }
    return lines;
}

QList<QByteArray> readTextFile(const QString& path, int maxLines, qsizetype maxBytes,
                               bool* cutShort) {
    // Cleared first so that a missing or unopenable file reports no cut.
    if (cutShort) {
        *cutShort = false;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return readTextLines(file, maxLines, maxBytes, cutShort);
}

namespace {

constexpr QLatin1StringView kPartialMark(".partial-");

// Where a write of path goes: through a link, as far as the file it names.
QString writtenPath(const QString& path) {
    QFileInfo file(path);
    // At most 32 links are followed. A longer chain or a loop leaves a link, and then the path
    // itself is written, which replaces the link.
    for (int depth = 0; depth < 32 && file.isSymLink(); ++depth) {
        file.setFile(file.symLinkTarget());
    }
    return file.isSymLink() ? path : file.filePath();
}

// The start of the name of every unfinished copy of the file at target.
QString partialPrefix(const QString& target) {
    // For "settings.ini" this gives ".settings.ini.partial-", a hidden name beside the target.
    return u'.' + QFileInfo(target).fileName() + kPartialMark;
}

// A new file beside target under a name of our own; false when the folder takes none.
bool openPartial(const QString& target, QFile& file) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QDir dir = QFileInfo(target).dir();
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = partialPrefix(target);
        for (int i = 0; i < 6; ++i) {
            // Each attempt draws six of the 62 letters. NewOnly makes the open fail instead of
            // taking over a name that is already in use.
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        }
        file.setFileName(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return true;
        }
        // A failed open that left no file of that name is not a clash: the folder takes no new
        // file at all, so other names would not help.
        if (!QFileInfo::exists(file.fileName())) {
            return false;
        }
    }
    return false;
}

bool syncToDisk(QFile& file) {
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_WIN
    // flush only hands the data to the system. _commit or fsync asks for it to be on the disk
    // before the rename makes it the file at target.
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    // std::filesystem wants the native form: wide text on Windows, and elsewhere the bytes that
    // QFile::encodeName gives.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

void say(QString* problem, const QString& text) {
    if (problem) {
        *problem = text;
    }
}

} // namespace

bool writeTextFile(const QString& path, QByteArrayView bytes, QByteArrayView ending,
                   QString* problem) {
    // The copy is made in the folder of the file the links lead to, so the rename stays in that
    // folder and replaces that file.
    const QString target = writtenPath(path);
    QFile file;
    if (!openPartial(target, file)) {
        say(problem, file.errorString());
        return false;
    }
    // A short write (a full disk) shows in the flush at the latest.
    const bool whole = file.write(bytes.data(), bytes.size()) == bytes.size() &&
                       file.write(ending.data(), ending.size()) == ending.size() &&
                       syncToDisk(file);
    if (!whole) {
        say(problem, file.errorString());
    }
    const QFileInfo old(target);
    if (whole && old.exists()) {
        // The new file takes the old one's permissions, so replacing it does not change who may
        // read or write it. A first write keeps the permissions it was created with.
        file.setPermissions(old.permissions());
    }
    // Closed before the rename. Windows does not rename a file that is still open.
    file.close();
    std::error_code error;
    if (whole) {
        // The rename overwrites the file at target, so the old file is never deleted beforehand.
        std::filesystem::rename(nativePath(file.fileName()), nativePath(target), error);
        if (error) {
            say(problem, QString::fromStdString(error.message()));
        }
    }
    if (!whole || error) {
        // Any failure removes the partial copy, so copies do not pile up. The old file was not
        // touched.
        QFile::remove(file.fileName());
        return false;
    }
    return true;
}

void removeUnfinishedWrites(const QString& path) {
    const QString target = writtenPath(path);
    const QDir dir = QFileInfo(target).dir();
    const QString prefix = partialPrefix(target);
    const QStringList candidates = dir.entryList(
        {prefix + u'*'}, QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : candidates) {
        // The wildcard is only a first filter, since the file's own name may hold '*', '?' or '['.
        // Each name is checked again for the exact prefix and for not being a link.
        if (name.startsWith(prefix) && !QFileInfo(dir.filePath(name)).isSymLink()) {
            QFile::remove(dir.filePath(name));
        }
    }
}

bool writeIniFile(const QString& path, const std::function<void(QSettings&)>& change) {
    const QFileInfo old(writtenPath(path));
    // Only a regular file, or nothing, may stand at path. A folder there is refused before
    // QSettings is pointed at it.
    if (old.exists() && !old.isFile()) {
        return false;
    }
    QByteArray before;
    if (old.exists()) {
        QFile file(old.filePath());
        // An existing file that cannot be read gives false. Starting empty instead would drop
        // every key it held.
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        before = file.readAll();
    }
    // QSettings lays the file out, but in a copy under our own mark: its own writing leaves lock
    // and temporary files behind when the process is killed, and those carry the mark too.
    QFile scratch;
    if (!openPartial(old.filePath(), scratch)) {
        return false;
    }
    const bool copied = scratch.write(before) == before.size() && scratch.flush();
    scratch.close();
    QByteArray after;
    bool laidOut = false;
    if (copied) {
        // QSettings reads the copied contents, change() sets values, and sync() writes the result
        // back into the scratch file. status() shows whether reading or writing failed.
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        change(settings);
        settings.sync();
        laidOut = settings.status() == QSettings::NoError;
    }
    // The scratch file is read back to get the laid-out bytes. A failed reopen counts as a failed
    // layout.
    if (laidOut && scratch.open(QIODevice::ReadOnly)) {
        after = scratch.readAll();
        scratch.close();
    } else {
        laidOut = false;
    }
    // The scratch copy goes in every case. Only writeTextFile replaces the real file, through a
    // partial copy of its own.
    QFile::remove(scratch.fileName());
    return laidOut && writeTextFile(path, after);
}

std::optional<int> numberIn(const QByteArray& line) {
    const QByteArrayView text = trimSpaces(QByteArrayView(line));
    qsizetype i = 0;
    bool negative = false;
    // One sign is allowed. A line holding only "+", only "-" or nothing gives no number.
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
        // The bound is INT_MAX + 1 so that "-2147483648" still parses. Stopping there also keeps
        // value from overflowing on a long run of digits.
        if (value > std::numeric_limits<int>::max() + 1LL) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    // Only the negative side may reach INT_MAX + 1: "2147483648" fails here, while "-2147483648"
    // passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}
