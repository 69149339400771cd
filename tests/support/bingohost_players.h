// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raw_irc_client.h"
#include "test_card.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <array>
#include <optional>

// The host program run as a user runs it, ended by SIGTERM; killed if a test fails before that.
class HostProcess {
public:
    ~HostProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // The password, when given, goes in through the environment, as a user hands it in.
    bool start(const QStringList& arguments, const QString& password = QString()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!password.isEmpty()) {
            environment.insert(QStringLiteral("BINGOHOST_IRC_PASSWORD"), password);
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BINGOHOST_PROGRAM), arguments);
        return process.waitForStarted(10000);
    }

    // SIGTERM, then its exit code once it ended by itself; -1 when it did not within the time.
    int stop(int timeoutMs = 15000) {
        process.terminate();
        if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return process.exitCode();
    }

    // What the host logged so far.
    QString log() {
        log_ += QString::fromUtf8(process.readAllStandardOutput());
        return log_;
    }

    QProcess process;

private:
    QString log_;
};

// The texts of the PRIVMSGs from `from` to `to` (a channel or the client's nick) read so far.
inline QList<QByteArray> textsFrom(const RawIrcClient& client, const QByteArray& from,
                                   const QByteArray& to) {
    QList<QByteArray> texts;
    for (const IrcMessage& message : client.received()) {
        if (message.command == "PRIVMSG" && message.nick() == from && message.parameter(0) == to) {
            texts << message.parameter(1);
        }
    }
    return texts;
}

// Waits until a text from `from` to `to` matches the expression; the first that does.
inline std::optional<QByteArray> waitForText(const RawIrcClient& client, const QByteArray& from,
                                             const QByteArray& to,
                                             const QRegularExpression& expression,
                                             int timeoutMs = 15000) {
    std::optional<QByteArray> found;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (const QByteArray& text : textsFrom(client, from, to)) {
                if (expression.match(QString::fromUtf8(text)).hasMatch()) {
                    found = text;
                    return true;
                }
            }
            return false;
        },
        timeoutMs));
    return found;
}

// The exact form of a call: letter, space, hyphen, space, number.
inline const QRegularExpression kCallForm(QStringLiteral("^([BINGO]) - ([1-9][0-9]?)$"));

// The numbers called in the channel so far, in order, from the calls in their exact form.
inline QList<int> callsSeen(const RawIrcClient& client, const QByteArray& host,
                            const QByteArray& channel) {
    QList<int> calls;
    for (const QByteArray& text : textsFrom(client, host, channel)) {
        const QRegularExpressionMatch match = kCallForm.match(QString::fromUtf8(text));
        if (match.hasMatch()) {
            calls << match.captured(2).toInt();
        }
    }
    return calls;
}
