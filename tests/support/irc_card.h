// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/irc_chat.h"
#include "storage/chat_choice.h"

#include <QByteArray>
#include <QTest>
#include <memory>

// The player's choice of a channel on the test's server: Bea in #bingo.
inline ChatChoice ircChoiceFor(quint16 port) {
    ChatChoice choice;
    choice.kind = ChatChoice::Kind::IrcServer;
    choice.host = QStringLiteral("127.0.0.1");
    choice.port = port;
    choice.nick = QStringLiteral("Bea");
    choice.channel = QStringLiteral("#bingo");
    return choice;
}

// The card's side of an IRC test: the chat on the channel, as the program uses it.
class IrcCard {
public:
    explicit IrcCard(const IrcSettings& settings) : chat(std::make_unique<IrcChat>(settings)) {}

    static IrcSettings settingsFor(quint16 port) { return ircChoiceFor(port).ircSettings(); }

    void open() { chat->open(); }
    bool waitUntilJoined(int timeoutMs = 10000) {
        return QTest::qWaitFor([this] { return chat->connection().isJoined(); }, timeoutMs);
    }
    Chat::SendResult send(const QString& target, const QString& message) {
        return chat->send(target, message);
    }
    QByteArray chatText() {
        chat->fetchText();
        return chat->text().bytes();
    }
    IrcConnection& connection() { return chat->connection(); }

    std::unique_ptr<IrcChat> chat;
};
