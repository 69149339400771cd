// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/irc_connection.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// What the card sends the host, followed to the host where the chat server echoes our messages:
// a message counts as delivered when the server passes it on. One that is not passed on in time,
// or is lost with the connection, is sent once more when the card and the host are both back in
// the channel, if the host has not opened another game since; otherwise it is given up, and
// notDelivered says so. Nothing is sent a third time, nothing delivered again. Without echoes
// messages go as they always did.
class HostDelivery final : public QObject {
    Q_OBJECT
public:
    // Messages followed at once; more are sent unfollowed.
    static constexpr int kMaxFollowed = 2 * IrcConnection::kMaxQueuedMessages;
    // How long a lost message waits for its host to be back in the channel with the card.
    static constexpr int kHostReturnMs = 60000;

    explicit HostDelivery(IrcConnection& connection, QObject* parent = nullptr);

    // Queues the message; false when the connection refused it.
    bool send(const QString& target, const QString& text);
    // Messages sent and neither delivered nor given up yet.
    int followedCount() const { return int(sent_.size() + waiting_.size()); }

signals:
    // Messages to target given up together, in the order they were sent, and why, in plain words
    // for the player. Emitted from the event loop.
    void notDelivered(const QString& target, const QString& why, const QStringList& messages);

private:
    struct Followed {
        QString target;
        QString text;
        bool sentAgain = false;
        bool newGameSince = false; // the host opened another game after it was sent
    };

    void lost(IrcConnection::MessageId id);
    void sendAgain(const Followed& message);
    void giveUp(const Followed& message, const QString& why);
    void onChatMessage(const IrcChatMessage& message);
    void sendWaiting();
    void giveUpWaiting();
    void tellGivenUp();

    IrcConnection& connection_;
    QHash<IrcConnection::MessageId, Followed> sent_;
    // Lost while the card was out of the channel, to be sent again once it is back.
    QList<Followed> waiting_;
    QTimer hostReturnTimer_;
    struct GivenUp {
        QString target;
        QString why;
        QString text;
    };
    QList<GivenUp> givenUp_; // not told yet
};
