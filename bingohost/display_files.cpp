// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_files.h"

#include "bingohost/display_board.h"
#include "bingohost/host_log.h"

#include <QDir>
#include <QSaveFile>

// The board is held by reference, so it must outlive these files; nothing is written until start.
DisplayFiles::DisplayFiles(const DisplayBoard& board, QString folder, QObject* parent)
    : QObject(parent), board_(board), folder_(std::move(folder)) {}

bool DisplayFiles::start(QString* problem) {
    // mkpath also succeeds when the folder already exists, so an existing folder is no failure.
    if (!QDir().mkpath(folder_)) {
        *problem = QStringLiteral("cannot make the folder %1").arg(folder_);
        return false;
    }
    // All three files are written before the changed signal is connected, so a start that fails
    // leaves nothing connected and no update can run.
    for (const auto& [name, text] : texts()) {
        if (!write(name, text, problem)) {
            return false;
        }
    }
    connect(&board_, &DisplayBoard::changed, this, &DisplayFiles::update);
    return true;
}

QList<std::pair<QString, QString>> DisplayFiles::texts() const {
    return {{QStringLiteral("latest.txt"), board_.latestText()},
            {QStringLiteral("called.txt"), board_.calledText()},
            {QStringLiteral("winners.txt"), board_.winnersText()}};
}

void DisplayFiles::update() {
    for (const auto& [name, text] : texts()) {
        // written_ holds only texts that reached the disk, so a file whose last write failed is
        // tried again at the next change, even if its text is the same.
        if (written_.contains(name) && written_.value(name) == text) {
            continue;
        }
        QString problem;
        const bool wrote = write(name, text, &problem);
        // failing_ defaults to false, so the log speaks only when a file's state flips: a failure
        // after success (false == false) or a success after failure (true == true). Further
        // failures stay silent.
        if (wrote == failing_.value(name)) {
            logLine(
                wrote
                    ? QStringLiteral("The display file %1 is written again.").arg(name)
                    : QStringLiteral("Could not write the display file %1: %2").arg(name, problem));
            failing_[name] = !wrote;
        }
    }
}

bool DisplayFiles::write(const QString& name, const QString& text, QString* problem) {
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(QDir(folder_).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *problem = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    written_[name] = text;
    return true;
}
