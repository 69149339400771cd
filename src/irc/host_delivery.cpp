// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_delivery.h"

#include "core/new_game_marker.h"

#include <QByteArray>
#include <string_view>
#include <utility>

HostDelivery::HostDelivery(IrcConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    // A confirmed message is followed only until its fate is known: a delivered one is forgotten,
    // and one not delivered goes to lost.
    connect(&connection_, &IrcConnection::messageDelivered, this,
            [this](IrcConnection::MessageId id) { sent_.remove(id); });
    connect(&connection_, &IrcConnection::messageNotDelivered, this, &HostDelivery::lost);
    connect(&connection_, &IrcConnection::chatMessage, this, &HostDelivery::onChatMessage);
    // The host is known to be back once the server has listed the channel, or it comes in.
    connect(&connection_, &IrcConnection::channelMembersListed, this, &HostDelivery::sendWaiting);
    connect(&connection_, &IrcConnection::memberJoined, this, &HostDelivery::sendWaiting);
    connect(&connection_, &IrcConnection::memberRenamed, this, &HostDelivery::sendWaiting);
    hostReturnTimer_.setSingleShot(true);
    connect(&hostReturnTimer_, &QTimer::timeout, this, &HostDelivery::giveUpWaiting);
    // Leaving the joined state stops the countdown, so time spent away from the channel does not
    // count against the host.
    connect(&connection_, &IrcConnection::stateChanged, this, [this](IrcConnection::State state) {
        // The wait for the host is counted from when the card is back.
        if (state == IrcConnection::State::Joined && !waiting_.isEmpty()) {
            hostReturnTimer_.start(kHostReturnMs);
        } else if (state != IrcConnection::State::Joined) {
            hostReturnTimer_.stop();
        }
    });
}

bool HostDelivery::send(const QString& target, const QString& text) {
    // At most kMaxFollowed messages are followed at once. Beyond that, a message goes out queued
    // and is never resent.
    const bool follow = followedCount() < kMaxFollowed;
    const IrcConnection::MessageId id = connection_.sendMessage(
        target, text,
        follow ? IrcConnection::Delivery::Confirmed : IrcConnection::Delivery::Queued);
    // An id of 0 means the connection did not take the message; nothing is followed, and false
    // tells the caller.
    if (id != 0 && follow) {
        sent_.insert(id, {target, text});
    }
    return id != 0;
}

void HostDelivery::lost(IrcConnection::MessageId id) {
    const auto found = sent_.constFind(id);
    if (found == sent_.cend()) {
        return;
    }
    const Followed message = *found;
    sent_.erase(found);
    // Each message is resent at most once: losing the second copy gives it up.
    if (message.sentAgain) {
        giveUp(message, tr("the chat did not pass on what was sent, not even the second time"));
    } else {
        waiting_ << message;
        // The countdown starts only while joined; otherwise the stateChanged handler starts it on
        // rejoining. A running countdown is not restarted, so later losses share the first
        // deadline.
        if (connection_.isJoined() && !hostReturnTimer_.isActive()) {
            hostReturnTimer_.start(kHostReturnMs);
        }
        // A resend is tried at once, in case the host is still in the channel.
        sendWaiting();
    }
}

void HostDelivery::sendWaiting() {
    // The index advances only past kept messages, since removeAt shifts the rest down.
    for (qsizetype i = 0; i < waiting_.size();) {
        const Followed message = waiting_.at(i);
        // Once the host has announced a new game, a message that is still waiting is not resent
        // but reported as given up.
        if (message.newGameSince) {
            waiting_.removeAt(i);
            giveUp(message, tr("the chat did not pass on what was sent, and %1 has opened another "
                               "game since, so nothing was sent again")
                                .arg(message.target));
        } else if (connection_.isInChannel(message.target)) {
            waiting_.removeAt(i);
            sendAgain(message);
        } else {
            ++i;
        }
    }
    if (waiting_.isEmpty()) {
        hostReturnTimer_.stop();
    }
}

void HostDelivery::giveUpWaiting() {
    // The list is emptied before any giveUp, so nothing reports a message twice.
    const QList<Followed> waiting = std::exchange(waiting_, {});
    for (const Followed& message : waiting) {
        giveUp(message, tr("the chat did not pass on what was sent, and %1 did not come back to "
                           "the channel")
                            .arg(message.target));
    }
}

void HostDelivery::sendAgain(const Followed& message) {
    const IrcConnection::MessageId id =
        connection_.sendMessage(message.target, message.text, IrcConnection::Delivery::Confirmed);
    if (id == 0) {
        giveUp(message, tr("the chat would not take what was sent a second time"));
        return;
    }
    Followed again = message;
    again.sentAgain = true;
    sent_.insert(id, again);
}

void HostDelivery::giveUp(const Followed& message, const QString& why) {
    // Messages lost together are told together, in one message.
    if (givenUp_.isEmpty()) {
        // The first message given up into an empty list schedules a single tellGivenUp for the
        // next turn of the event loop; any given up before it runs join the same batch.
        QTimer::singleShot(0, this, &HostDelivery::tellGivenUp);
    }
    givenUp_.append({message.target, why, message.text});
}

void HostDelivery::tellGivenUp() {
    // Messages with the same target and reason are gathered into one signal, in the order they
    // were lost. For example, three lost to one host for one reason give one notDelivered carrying
    // three texts.
    while (!givenUp_.isEmpty()) {
        const GivenUp first = givenUp_.takeFirst();
        QStringList texts{first.text};
        for (qsizetype i = 0; i < givenUp_.size();) {
            if (givenUp_.at(i).target == first.target && givenUp_.at(i).why == first.why) {
                texts << givenUp_.takeAt(i).text;
            } else {
                ++i;
            }
        }
        emit notDelivered(first.target, first.why, texts);
    }
}

void HostDelivery::onChatMessage(const IrcChatMessage& message) {
    if (message.kind != IrcChatMessage::Kind::Channel) {
        return;
    }
    // The marker is plain ASCII: characters beyond Latin-1 may read as '?' here.
    const QByteArray text = message.text.toLatin1();
    // Only a channel line announcing a new game matters here.
    if (!announcesNewGame(std::string_view(text.constData(), std::size_t(text.size())))) {
        return;
    }
    const auto fromHost = [&](Followed& followed) {
        // Only messages sent to the nick that announced the game are marked, both those awaiting
        // confirmation and those awaiting the host's return.
        if (IrcConnection::sameName(followed.target, message.nick)) {
            followed.newGameSince = true;
        }
    };
    for (Followed& followed : sent_) {
        fromHost(followed);
    }
    for (Followed& followed : waiting_) {
        fromHost(followed);
    }
}
