// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_folder.h"

#include "storage/saved_cards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString defaultDataLocation(const QString& workingFolder) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString saved = QDir(folder).filePath(kSavedCardsFileName);
    const QString earlier = QDir(workingFolder).filePath(kSavedCardsFileName);
    // Only a regular file is copied: a pipe would block the start for ever. Once the data folder
    // has its own file, the working folder's is never read again.
    if (!QFileInfo::exists(saved) && QFileInfo(earlier).isFile()) {
        QFile::copy(earlier, saved);
    }
    return QDir::toNativeSeparators(folder);
}
