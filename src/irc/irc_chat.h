// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chat.h"
#include "core/switchable_chat.h"
#include "irc/host_delivery.h"
#include "irc/irc_connection.h"
#include "irc/irc_transcript.h"

#include <QObject>

// The chat on an IRC channel, in the program's own event loop: the channel's transcript is the
// chat text, and every send is a private message to the one named. A send never waits: joining
// and the send queue move only while the program runs its events.
class IrcChat final : public QObject, public Chat {
    Q_OBJECT
public:
    explicit IrcChat(const IrcSettings& settings, QObject* parent = nullptr);
    ~IrcChat() override;

    // Starts connecting; the connection keeps itself up until close().
    void open() override;
    // Says QUIT and closes the connection.
    void close() override;
    void fetchText() override;
    // NotInChat until the channel is joined, Busy while the send queue is full, Failed for a
    // target that cannot be a nick (empty, spaces). Where the server echoes our messages, each is
    // followed until it reaches the server (HostDelivery), and what could not be is reported.
    SendResult send(const QString& target, const QString& message) override;

    IrcConnection& connection() { return connection_; }
    const IrcTranscript& transcript() const { return transcript_; }
    const HostDelivery& delivery() const { return delivery_; }

private:
    IrcSettings settings_;
    IrcConnection connection_;
    IrcTranscript transcript_;
    HostDelivery delivery_{connection_};
};

// Takes the chat in use to a channel on an IRC server; the new chat's connection.
IrcConnection* switchToIrc(SwitchableChat& chat, const IrcSettings& settings);
