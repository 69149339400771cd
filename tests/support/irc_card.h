#pragma once

#include "chatlink/irc_bridge.h"
#include "irc/chat_address.h"

#include <QByteArray>
#include <QList>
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

// The card's side of an IRC test: the bridge with callbacks that record what it reports, as the
// program's own callbacks would. One at a time, like the program's link.
class IrcCard {
public:
    explicit IrcCard(const IrcSettings& settings) : bridge(std::make_unique<IrcBridge>(settings)) {
        current() = this;
    }
    ~IrcCard() {
        bridge.reset();
        current() = nullptr;
    }

    static IrcSettings settingsFor(quint16 port) { return ircChoiceFor(port).ircSettings(); }

    void open() {
        bridge->InitDDE("bingocard", &IrcCard::onStatus, &IrcCard::onNotice, &IrcCard::onText);
    }
    bool waitUntilJoined(int timeoutMs = 10000) {
        return QTest::qWaitFor([this] { return bridge->connection().isJoined(); }, timeoutMs);
    }
    // Sends as the program does; the status the bridge reported.
    QByteArray send(const QByteArray& target, const QByteArray& message) {
        QByteArray targetBuffer = target;
        QByteArray messageBuffer = message;
        statuses.clear();
        bridge->DapiCommunicate("bingocard", 2, targetBuffer.data(), messageBuffer.data());
        return statuses.isEmpty() ? QByteArray() : statuses.last();
    }
    QByteArray chatText() {
        text.clear();
        bridge->DapiGetAllText("bingocard");
        return text;
    }
    IrcConnection& connection() { return bridge->connection(); }

    std::unique_ptr<IrcBridge> bridge;
    QList<QByteArray> statuses;
    QByteArray text;

private:
    static IrcCard*& current() {
        static IrcCard* card = nullptr;
        return card;
    }
    static void WADAPI_CALL onStatus(const char* status) { current()->statuses << status; }
    static void WADAPI_CALL onNotice(const char*, long, const char*) {}
    static void WADAPI_CALL onText(const char* text) { current()->text = text; }
};
