#pragma once

#include "chatlink/chat_address.h"
#include "chatlink/irc_bridge.h"
#include "support/test_window.h"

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

// The real window with its bridge on the test's server; the bridge outlives the window, as in
// the program.
struct IrcWindow {
    explicit IrcWindow(quint16 port)
        : bridge(ircChoiceFor(port).ircSettings()), window(parts, &bridge) {
        window.setChatConnection(ircChoiceFor(port), &bridge.connection());
        window.start();
    }
    IrcBridge bridge;
    TestWindow::Parts parts;
    TestWindow window;
};
