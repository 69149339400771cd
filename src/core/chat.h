// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chat_text.h"

#include <QString>
#include <QStringList>
#include <functional>

// The chat room as the game reaches it, whatever carries it (the bridge library, or a channel on
// an IRC server): the whole text of the chat, and messages to one participant.
class Chat {
public:
    enum class SendResult {
        Sent,      // the chat took the message
        Busy,      // the chat could not take it now, and stayed so up to its bound
        NotInChat, // the player is not in the chat (yet, or any more)
        Failed,    // the chat refused it: a target that no participant can be named
    };

    // Messages to one participant that a chat following them gave up, and why, in plain words.
    struct Undelivered {
        QString target;
        QString why;
        QStringList messages; // in the order they were sent
    };
    using UndeliveredHandler = std::function<void(const Undelivered&)>;

    Chat() = default;
    Chat(const Chat&) = delete;
    Chat& operator=(const Chat&) = delete;
    virtual ~Chat() = default;

    // Joins the chat, once at start; leaves it, once at the end.
    virtual void open() = 0;
    virtual void close() = 0;
    // Fetches the whole chat anew into text().
    virtual void fetchText() = 0;
    // Hands a message to the participant named. It may hold the caller, but only for a bounded
    // time, and runs none of the program's events meanwhile.
    virtual SendResult send(const QString& target, const QString& message) = 0;

    // The chat as fetched last, in code page 1252 bytes.
    ChatText& text() { return *text_; }
    const ChatText& text() const { return *text_; }
    // Where the chat fetches into: the text of a chat that stands in for this one, or its own
    // when null.
    void fetchInto(ChatText* text) { text_ = text ? text : &ownText_; }

    // Told, from the program's events, of messages the chat could not deliver; only a chat that
    // follows its messages to their target can tell.
    void setUndeliveredHandler(UndeliveredHandler handler) { undelivered_ = std::move(handler); }

protected:
    void reportUndelivered(const Undelivered& undelivered) {
        if (undelivered_) {
            undelivered_(undelivered);
        }
    }

private:
    ChatText ownText_;
    ChatText* text_ = &ownText_;
    UndeliveredHandler undelivered_;
};
