// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/chat_address.h"
#include "irc/irc_chat.h"
#include "support/irc_card.h"
#include "support/test_window.h"

#include <QTest>

// The real window with its chat on the test's server; the chat outlives the window, as in the
// program.
struct IrcWindow {
    explicit IrcWindow(quint16 port) : IrcWindow(ircChoiceFor(port)) {}
    // The choice as the player made it, with the password the player gave.
    explicit IrcWindow(const ChatChoice& choice, const QString& password = QString())
        : chat(choice.ircSettings(password)), window(parts, &chat) {
        window.setChatConnection(choice, &chat.connection());
        window.start();
    }
    bool waitUntilJoined(int timeoutMs = 10000) {
        return QTest::qWaitFor([this] { return chat.connection().isJoined(); }, timeoutMs);
    }

    IrcChat chat;
    TestWindow::Parts parts;
    TestWindow window;
};
