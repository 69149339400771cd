// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/irc_message.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <functional>

// One of a crowd of people on the test server: connects without waiting (so that hundreds can
// come in at once), joins the channel once welcomed, answers the server's pings, and notes when
// it heard each message.
class CrowdClient {
public:
    struct Heard {
        qint64 atMs; // on crowdClock()
        IrcMessage message;
    };

    // One clock for the whole crowd, started when first asked.
    static qint64 crowdClock() {
        static QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return clock.elapsed();
    }

    CrowdClient(QByteArray nick, QByteArray channel, bool keepHeard = true)
        : nick_(std::move(nick)), channel_(std::move(channel)), keepHeard_(keepHeard) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { read(); });
        QObject::connect(&socket_, &QTcpSocket::connected, [this] {
            send("NICK " + nick_);
            send("USER player 0 * :player");
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] {
            joined_ = false;
            if (onDisconnected) {
                onDisconnected();
            }
        });
    }

    void connectTo(quint16 port) {
        port_ = port;
        joined_ = false;
        socket_.abort();
        socket_.connectToHost(QHostAddress::LocalHost, port);
    }
    // Connects again, under another nick.
    void reconnectAs(const QByteArray& nick) {
        nick_ = nick;
        connectTo(port_);
    }
    bool joined() const { return joined_; }
    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& line) { socket_.write(line + "\r\n"); }
    void say(const QByteArray& target, const QByteArray& text) {
        send("PRIVMSG " + target + " :" + text);
    }
    // Asks for another nick; the client goes by it once the server agrees.
    void changeNick(const QByteArray& nick) { send("NICK " + nick); }
    const QByteArray& nick() const { return nick_; }
    const QList<Heard>& heard() const { return heard_; }

    // Every PRIVMSG heard, as it comes; and the server closing the connection.
    std::function<void(const Heard&)> onPrivateMessage;
    std::function<void()> onDisconnected;

private:
    void read() {
        reader_.append(socket_.readAll());
        while (const std::optional<QByteArray> line = reader_.nextLine()) {
            const std::optional<IrcMessage> message = IrcMessage::parse(*line);
            if (!message) {
                continue;
            }
            if (message->command == "PING") {
                send("PONG :" + message->parameter(0));
            } else if (message->command == "001") {
                send("JOIN " + channel_);
            } else if (message->command == "JOIN" && message->nick() == nick_) {
                joined_ = true;
            } else if (message->command == "NICK" && message->nick() == nick_) {
                nick_ = message->parameter(0);
            } else if (message->command == "PRIVMSG") {
                const Heard heard{crowdClock(), *message};
                if (keepHeard_) {
                    heard_.append(heard);
                }
                if (onPrivateMessage) {
                    onPrivateMessage(heard);
                }
            }
        }
    }

    QByteArray nick_;
    QByteArray channel_;
    bool keepHeard_;
    quint16 port_ = 0;
    QTcpSocket socket_;
    IrcLineReader reader_;
    QList<Heard> heard_;
    bool joined_ = false;
};
