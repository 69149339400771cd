#pragma once

#include "chatlink/irc_bridge.h"
#include "irc/chat_address.h"
#include "support/irc_card.h"
#include "support/test_window.h"

#include <QTest>

// The real window with its bridge on the test's server; the bridge outlives the window, as in
// the program.
struct IrcWindow {
    explicit IrcWindow(quint16 port) : IrcWindow(ircChoiceFor(port)) {}
    // The choice as the player made it, with the password the player gave.
    explicit IrcWindow(const ChatChoice& choice, const QString& password = QString())
        : bridge(choice.ircSettings(password)), window(parts, &bridge) {
        window.setChatConnection(choice, &bridge.connection(), &bridge.delivery());
        window.start();
    }
    bool waitUntilJoined(int timeoutMs = 10000) {
        return QTest::qWaitFor([this] { return bridge.connection().isJoined(); }, timeoutMs);
    }

    IrcBridge bridge;
    TestWindow::Parts parts;
    TestWindow window;
};
