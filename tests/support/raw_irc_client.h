// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/irc_message.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpSocket>
#include <functional>

// A second person on the test server, speaking the protocol by hand (the host of the game, as a
// rule), so that what the card sends and receives is checked by something other than its own
// connection code.
class RawIrcClient {
public:
    // Connects and registers as nick (with the server's password, if it has one); false when it
    // does not come about within a few seconds.
    bool connectAs(quint16 port, const QByteArray& nick, const QByteArray& password = QByteArray());
    // Connects, registers as nick and joins the channel; false when it does not come about
    // within a few seconds.
    bool joinAs(quint16 port, const QByteArray& nick, const QByteArray& channel,
                const QByteArray& password = QByteArray());
    void sendLine(const QByteArray& line);
    void say(const QByteArray& target, const QByteArray& text);
    void close();

    // Waits until a message read satisfies the test, pumping events; the message, or nothing
    // after the timeout. Messages already read count too, from the first not yet taken.
    std::optional<IrcMessage> waitFor(const std::function<bool(const IrcMessage&)>& test,
                                      int timeoutMs = 10000);
    // The text of the next private message from nick to us, or nothing after the timeout.
    std::optional<QByteArray> waitForPrivateMessageFrom(const QByteArray& nick,
                                                        int timeoutMs = 10000);
    // Every message read so far.
    const QList<IrcMessage>& received() const { return received_; }

private:
    void readLines();

    QTcpSocket socket_;
    IrcLineReader reader_;
    QList<IrcMessage> received_;
    qsizetype taken_ = 0;
    QByteArray nick_;
};
