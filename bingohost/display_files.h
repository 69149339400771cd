// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

class DisplayBoard;

// The board as three small text files for streaming software that reads text, not pages:
// latest.txt, called.txt and winners.txt in one folder, each replaced whole when it changes, so
// that a reader never sees half a file.
class DisplayFiles final : public QObject {
    Q_OBJECT
public:
    DisplayFiles(const DisplayBoard& board, QString folder, QObject* parent = nullptr);

    // Makes the folder when it is missing and writes the three files as the board stands. False,
    // with the reason, when the folder cannot be made or a file cannot be written there.
    bool start(QString* problem);

private:
    // Each file's name and text.
    QList<std::pair<QString, QString>> texts() const;
    void update();
    bool write(const QString& name, const QString& text, QString* problem);

    const DisplayBoard& board_;
    QString folder_;
    // What each file holds, so that only a file whose text changed is written again.
    QHash<QString, QString> written_;
    // Files whose last write failed: said once, and again when they work.
    QHash<QString, bool> failing_;
};
