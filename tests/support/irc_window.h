#pragma once

#include "chatlink/irc_bridge.h"
#include "irc/chat_address.h"
#include "support/irc_card.h"
#include "support/test_window.h"

#include <QTest>

// The real window with its bridge on the test's server; the bridge outlives the window, as in
// the program.
struct IrcWindow {
    explicit IrcWindow(quint16 port)
        : bridge(ircChoiceFor(port).ircSettings()), window(parts, &bridge) {
        window.setChatConnection(ircChoiceFor(port), &bridge.connection(), &bridge.delivery());
        window.start();
    }
    bool waitUntilJoined(int timeoutMs = 10000) {
        return QTest::qWaitFor([this] { return bridge.connection().isJoined(); }, timeoutMs);
    }

    IrcBridge bridge;
    TestWindow::Parts parts;
    TestWindow window;
};
