// SPDX-License-Identifier: GPL-3.0-or-later
#include "raw_irc_client.h"

#include <QDeadlineTimer>
#include <QTest>

// Registration counts as done when numeric 001, the server's welcome, arrives. That wait uses
// waitFor's default of 10 seconds and follows a 5-second limit on connecting.
bool RawIrcClient::connectAs(quint16 port, const QByteArray& nick, const QByteArray& password) {
    nick_ = nick;
    // The handler is attached before connecting, so no early line from the server, such as a PING,
    // goes unread.
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { readLines(); });
    socket_.connectToHost(QHostAddress::LocalHost, port);
    if (!socket_.waitForConnected(5000)) {
        return false;
    }
    if (!password.isEmpty()) {
        // PASS goes before NICK and USER, since the server checks it while the client registers.
        sendLine("PASS " + password);
    }
    sendLine("NICK " + nick);
    sendLine("USER host 0 * :Test host");
    return waitFor([](const IrcMessage& m) { return m.command == "001"; }).has_value();
}

bool RawIrcClient::joinAs(quint16 port, const QByteArray& nick, const QByteArray& channel,
                          const QByteArray& password) {
    if (!connectAs(port, nick, password)) {
        return false;
    }
    sendLine("JOIN " + channel);
    // Once we are in the channel, the server echoes JOIN with our own nick as prefix. Success is
    // that echo, not the sending of the command.
    return waitFor([&](const IrcMessage& m) { return m.command == "JOIN" && m.nick() == nick; })
        .has_value();
}

void RawIrcClient::sendLine(const QByteArray& line) {
    socket_.write(line + "\r\n");
    // flush pushes the bytes out at once instead of leaving them until the event loop next runs.
    socket_.flush();
}

void RawIrcClient::say(const QByteArray& target, const QByteArray& text) {
    sendLine("PRIVMSG " + target + " :" + text);
}

void RawIrcClient::close() {
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        sendLine("QUIT :bye");
        socket_.disconnectFromHost();
    }
}

std::optional<IrcMessage> RawIrcClient::waitFor(const std::function<bool(const IrcMessage&)>& test,
                                                int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // taken_ moves past every message examined, matching or not, so a later waitFor never sees
        // a skipped message again. For example, with three messages received and the second
        // matching, taken_ ends at 2, and the third waits for the next call.
        while (taken_ < received_.size()) {
            const IrcMessage& message = received_.at(taken_++);
            if (test(message)) {
                return message;
            }
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        // qWait runs the event loop, and that is what lets readLines add new messages while this
        // loops.
        QTest::qWait(10);
    }
}

std::optional<QByteArray> RawIrcClient::waitForPrivateMessageFrom(const QByteArray& nick,
                                                                  int timeoutMs) {
    const std::optional<IrcMessage> message = waitFor(
        [&](const IrcMessage& m) {
            // Only a PRIVMSG addressed to our own nick counts. A message from nick to a channel
            // fails the test and is consumed along the way.
            return m.command == "PRIVMSG" && m.nick() == nick && m.parameter(0) == nick_;
        },
        timeoutMs);
    if (!message) {
        return std::nullopt;
    }
    return message->parameter(1);
}

void RawIrcClient::readLines() {
    // reader_ keeps a partial line across reads until the rest of it arrives.
    reader_.append(socket_.readAll());
    while (const std::optional<QByteArray> line = reader_.nextLine()) {
        if (const std::optional<IrcMessage> message = IrcMessage::parse(*line)) {
            // PINGs are answered right here in the handler, so the server keeps the connection
            // while a test is busy waiting. They are still stored in received_.
            if (message->command == "PING") {
                sendLine("PONG :" + message->parameter(0));
            }
            received_ << *message;
        }
    }
}
