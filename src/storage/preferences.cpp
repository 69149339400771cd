#include "preferences.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kShowCalledNumbers = QStringLiteral("Options/ShowCalledNumbers");
const QString kCheckBeforeHandClaim = QStringLiteral("Options/CheckBeforeHandClaim");

// Only "true" and "false" are taken: a hand-edited "yes" leaves the default rather than guess.
bool readBool(const QSettings& file, const QString& key, bool fallback) {
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true")) {
        return true;
    }
    if (text == QLatin1String("false")) {
        return false;
    }
    return fallback;
}
} // namespace

Preferences readPreferences(const QString& path) {
    Preferences preferences;
    // A pipe or a device in the file's place could block the reading for ever.
    if (!QFileInfo(path).isFile()) {
        return preferences;
    }
    const QSettings file(path, QSettings::IniFormat);
    preferences.showCalledNumbers =
        readBool(file, kShowCalledNumbers, preferences.showCalledNumbers);
    preferences.checkBeforeHandClaim =
        readBool(file, kCheckBeforeHandClaim, preferences.checkBeforeHandClaim);
    return preferences;
}

bool writePreferences(const QString& path, const Preferences& preferences) {
    // The old file is read first, to keep what this version does not know; see above.
    const QFileInfo old(path);
    if (old.exists() && !old.isFile()) {
        return false;
    }
    QSettings file(path, QSettings::IniFormat);
    // Keys of a newer version of the program stay; the file is rewritten whole through a
    // temporary file, so a failed write leaves the old one.
    file.setAtomicSyncRequired(true);
    file.setValue(kShowCalledNumbers, preferences.showCalledNumbers);
    file.setValue(kCheckBeforeHandClaim, preferences.checkBeforeHandClaim);
    file.sync();
    return file.status() == QSettings::NoError;
}
