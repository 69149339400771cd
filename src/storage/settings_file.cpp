// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include "core/codepage.h"
#include "core/text.h"
#include "core/text_file.h"

#include <QDir>
#include <QStandardPaths>

namespace {
constexpr int kLines = 9;
// Far more than nine real lines ever take; a title is the only long one.
constexpr qsizetype kMaxBytes = 64 * 1024;

bool isTrue(const QByteArray& line) {
    return widen(trimSpaces(QByteArrayView(line)).toByteArray()).toLower() == QLatin1String("true");
}

StoredSettings settingsFrom(const QList<QByteArray>& lines) {
    StoredSettings s;
    // Each step needs its line; the first one missing or unreadable ends the reading.
    auto line = [&](int n) -> const QByteArray* {
        return n <= lines.size() ? &lines.at(n - 1) : nullptr;
    };
    if (!line(1) || !(s.top = numberIn(*line(1)))) {
        return s;
    }
    if (!line(2) || !(s.left = numberIn(*line(2)))) {
        return s;
    }
    if (!line(3) || !(s.height = numberIn(*line(3)))) {
        return s;
    }
    // The lines that follow hold text and cannot fail to read; they are only missing at the end.
    // Control characters are read as they are written: left out.
    const auto has = [&](int n) { return n <= lines.size(); };
    const auto text = [&](int n) { return withoutControlCharacters(widen(*line(n))); };
    if (has(4) && !isBlank(text(4))) {
        s.title = text(4);
    }
    if (has(5)) {
        s.markerColour = text(5);
    }
    if (has(6)) {
        s.lineColour = text(6);
    }
    if (has(7)) {
        s.bingoAutoCall = isTrue(*line(7));
    }
    if (has(8)) {
        s.jackpotAutoCall = isTrue(*line(8));
    }
    if (has(9)) {
        s.markInterval = numberIn(*line(9));
    }
    return s;
}
} // namespace

QString defaultSettingsLocation() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = QDir(config).filePath(QStringLiteral("bingocard"));
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

QString settingsFolderFrom(const QString& settingsLocation) {
    if (settingsLocation.endsWith(u'/') || settingsLocation.endsWith(QDir::separator())) {
        return settingsLocation;
    }
    return settingsLocation + QDir::separator();
}

StoredSettings readSettings(const QString& path) {
    return settingsFrom(readTextFile(path, kLines, kMaxBytes));
}

StoredSettings readSettings(QIODevice& device) {
    return settingsFrom(readTextLines(device, kLines, kMaxBytes));
}

QByteArray settingsBytes(const StoredSettings& settings) {
    auto yesNo = [](std::optional<bool> on) {
        return on.value_or(false) ? QStringLiteral("True") : QStringLiteral("False");
    };
    const auto text = [](const std::optional<QString>& value) {
        return withoutControlCharacters(value.value_or(QString()));
    };
    // One value a line: a line break inside a text would shift every setting after it.
    const QStringList lines{
        QString::number(settings.top.value_or(0)),
        QString::number(settings.left.value_or(0)),
        QString::number(settings.height.value_or(0)),
        text(settings.title),
        text(settings.markerColour),
        text(settings.lineColour),
        yesNo(settings.bingoAutoCall),
        yesNo(settings.jackpotAutoCall),
        QString::number(settings.markInterval.value_or(0)),
    };
    return toSingleByte(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool writeSettings(const QString& path, const StoredSettings& settings) {
    return writeTextFile(path, settingsBytes(settings));
}
