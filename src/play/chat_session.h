// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chat.h"

#include <QString>

class UserInterface;

// The chat as the game uses it. There may be none, when the bridge library could not be loaded:
// then nothing is fetched or sent, and the player is told. A send holds the window until the chat
// has taken the message or given up, and the clicks and keys given meanwhile are dropped.
class ChatSession {
public:
    static const QString kSendFailedMessage;
    static const QString kNoHostMessage;
    static const QString kNoBridgeMessage;

    // chat may be null; it must outlive the session.
    ChatSession(Chat* chat, UserInterface& ui) : chat_(chat), ui_(ui) {}

    // "Your BINGO claim and 3 card registrations did not reach the host Sam: why."
    static QString undeliveredText(const Chat::Undelivered& undelivered);

    bool hasChat() const { return chat_ != nullptr; }
    // Tells the player that nothing can reach the chat.
    void tellNoChat();

    // Opens the chat; from then on what it could not deliver is told to the player.
    void open();
    void close();
    // The chat to read: with none, one whose text stays empty.
    Chat& chat() { return chat_ ? *chat_ : noChat_; }
    // True when the chat took the message. False with no chat, while the player is not in it,
    // or when it stayed busy up to its bound; the caller tells the player.
    bool sendToHost(const QString& target, const QString& message);
    // Why the last send that returned false did not go out, in the player's words.
    QString whyNotSent() const;

private:
    class NoChat final : public Chat {
    public:
        void open() override {}
        void close() override {}
        void fetchText() override {}
        SendResult send(const QString&, const QString&) override { return SendResult::Failed; }
    };

    Chat* chat_;
    UserInterface& ui_;
    NoChat noChat_;
    Chat::SendResult lastResult_ = Chat::SendResult::Sent;
};
