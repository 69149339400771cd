// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores_file.h"

#include "core/text_file.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr int kMaxWins = 1000000000;

void say(QString* problem, const QString& text) {
    if (problem) {
        *problem = text;
    }
}

} // namespace

Scores ScoresFile::read(const QString& path, QString* problem) {
    // Read once, at start: what a host killed while it saved left beside the file goes first.
    removeUnfinishedWrites(path);
    Scores scores;
    QFile file(path);
    if (!file.exists()) {
        return scores;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        say(problem, file.errorString());
        return scores;
    }
    if (file.size() > kMaxBytes) {
        say(problem, QStringLiteral("the file is larger than %1 bytes").arg(kMaxBytes));
        return scores;
    }
    const QString text = QString::fromUtf8(file.read(kMaxBytes));
    for (const QString& line : text.split(u'\n')) {
        const QStringList fields = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 2 || fields[0].startsWith(u'#')) {
            continue;
        }
        bool isNumber = false;
        const int wins = fields[1].toInt(&isNumber);
        if (isNumber && wins > 0 && wins <= kMaxWins) {
            scores[fields[0].toStdString()] = wins;
        }
    }
    return scores;
}

bool ScoresFile::write(const QString& path, const Scores& scores, QString* problem) {
    QByteArray bytes = "# bingohost: wins per nick, and per account as account:NAME\n";
    for (const auto& [nick, wins] : scores) {
        // A nick has no blanks on IRC; one that somehow had would not read back as one field.
        if (wins > 0 && !nick.empty() && nick.find_first_of(" \t\r\n") == std::string::npos) {
            bytes += QByteArray::fromStdString(nick) + ' ' + QByteArray::number(wins) + '\n';
        }
    }
    return writeTextFile(path, bytes, {}, problem);
}
