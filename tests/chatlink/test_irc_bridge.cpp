// The bridge routines on a real IRC server (ngircd, started here on a loopback port), with a
// second client playing the host.
#include "chatlink/chat_link.h"
#include "chatlink/chat_state.h"
#include "support/fake_clock.h"
#include "support/fake_ui.h"
#include "support/irc_card.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"

#include <QTest>

class IrcBridgeTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        server = std::make_unique<NgircdServer>();
        QVERIFY2(server->start(), qPrintable(server->error()));
        host = std::make_unique<RawIrcClient>();
        QVERIFY(host->joinAs(server->port(), "Sam", "#bingo"));
    }

    void cleanup() {
        host.reset();
        server.reset();
    }

    void theCardJoinsTheChannelUnderItsNick() {
        QList<IrcConnection::State> states; // outlives the card, which reports its closing
        IrcCard card(IrcCard::settingsFor(server->port()));
        connect(&card.connection(), &IrcConnection::stateChanged,
                [&](IrcConnection::State state) { states << state; });
        card.open();
        QVERIFY(card.waitUntilJoined());
        QVERIFY(host->waitFor([](const IrcMessage& m) {
            return m.command == "JOIN" && m.nick() == "Bea" && m.parameter(0) == "#bingo";
        }));
        QCOMPARE(card.connection().nick(), QStringLiteral("Bea"));
        QCOMPARE(card.connection().channel(), QStringLiteral("#bingo"));
        QCOMPARE(states, (QList<IrcConnection::State>{IrcConnection::State::Connecting,
                                                      IrcConnection::State::Connected,
                                                      IrcConnection::State::Joined}));
    }

    void theChannelIsTheChatTextTheCardReads() {
        IrcCard card(IrcCard::settingsFor(server->port()));
        card.open();
        QVERIFY(card.waitUntilJoined());
        const auto waitForLine = [&](const QByteArray& line) {
            return QTest::qWaitFor([&] { return card.chatText().contains(line); }, 10000);
        };
        // Each speaker in turn: the server may hold back a fast speaker's lines, so the order
        // between two speakers is only certain when one waits for the other.
        RawIrcClient other;
        QVERIFY(other.joinAs(server->port(), "Zed", "#bingo"));
        other.say("#bingo", "good luck");
        QVERIFY(waitForLine("Zed:  good luck \r\n"));
        other.close();

        host->say("#bingo", "Hello, YOUR HOST IS Sam");
        host->say("#bingo", "  B - 7  ");
        host->say("#bingo", "Gr\xc3\xbc\xc3\x9f"
                            "e an Zo\xc3\xab \xe2\x82\xac \xe4\xb8\xad");
        host->say("#bingo", "caf\xe9 from an old client");
        host->say("#bingo", "\x01"
                            "ACTION shuffles the balls\x01");
        host->sendLine("NOTICE #bingo :a notice is no chat line");
        host->sendLine("TOPIC #bingo :nor is a topic");
        host->say("Bea", "Welcome, Bea");
        QVERIFY(waitForLine("Sam (private): Welcome, Bea\r\n"));
        QCOMPARE(card.send("#bingo", "thanks"), QByteArray("0"));
        QVERIFY(waitForLine("Bea:  thanks \r\n"));

        QCOMPARE(card.chatText(), QByteArray("Zed:  good luck \r\n"
                                             "Sam:  Hello, YOUR HOST IS Sam \r\n"
                                             "Sam:  B - 7 \r\n"
                                             "Sam:  Gr\xfc\xdf"
                                             "e an Zo\xeb \x80 ? \r\n"
                                             "Sam:  caf\xe9 from an old client \r\n"
                                             "* Sam shuffles the balls\r\n"
                                             "Sam (private): Welcome, Bea\r\n"
                                             "Bea:  thanks \r\n"));
    }

    void registrationAndClaimReachTheHostPrivately() {
        IrcCard card(IrcCard::settingsFor(server->port()));
        card.open();
        QVERIFY(card.waitUntilJoined());
        const QByteArray registration =
            "Bingo 0102030405161718192031323399343546474849506162636465";
        QCOMPARE(card.send("Sam", registration), QByteArray("0"));
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"), std::optional(registration));
        QCOMPARE(card.send("Sam", "*** BINGO ***"), QByteArray("0"));
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"),
                 std::optional(QByteArray("*** BINGO ***")));
        // Code page 1252 in, UTF-8 out.
        QCOMPARE(card.send("Sam", "Merci, \xe9t\xe9 \x80"), QByteArray("0"));
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"),
                 std::optional(QByteArray("Merci, \xc3\xa9t\xc3\xa9 \xe2\x82\xac")));
        // What we sent shows in the chat text, never as a line of the host's.
        QVERIFY(card.chatText().contains("Bea (private to Sam): *** BINGO ***\r\n"));
    }

    void aSendIsBusyUntilTheCardIsInTheChannel() {
        IrcCard card(IrcCard::settingsFor(server->port()));
        card.open();
        QCOMPARE(card.send("Sam", "*** BINGO ***"), QByteArray("6"));
        QVERIFY(card.waitUntilJoined());
        QCOMPARE(card.send("Sam", "*** BINGO ***"), QByteArray("0"));
        // No nick can hold a space: that is no busy server, and trying again cannot help.
        QCOMPARE(card.send("Sam Eve", "*** BINGO ***"), QByteArray("1"));
        QCOMPARE(card.send("", "*** BINGO ***"), QByteArray("1"));
        card.bridge->DapiUnregister("bingocard");
        QCOMPARE(card.send("Sam", "*** BINGO ***"), QByteArray("6"));
    }

    // Joining and the send queue move only while the program runs its events, which a send's
    // pauses do not: a busy send is given up at once rather than after seconds of a frozen window.
    void theLinkGivesUpABusySendAtOnce() {
        ChatState chat;
        FakeClock clock;
        FakeUi ui;
        IrcBridge bridge(IrcCard::settingsFor(server->port()));
        ChatLink link(chat, &bridge, ui, clock);
        link.open();
        const qint64 start = clock.steadyMs();
        QVERIFY(!link.sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***")));
        QCOMPARE(chat.linkStatus, QStringLiteral("6"));
        QCOMPARE(clock.steadyMs(), start);

        QVERIFY(QTest::qWaitFor([&] { return bridge.connection().isJoined(); }, 10000));
        QVERIFY(link.sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***")));
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"),
                 std::optional(QByteArray("*** BINGO ***")));
    }

    void closingSaysQuitAndStaysClosed() {
        IrcCard card(IrcCard::settingsFor(server->port()));
        card.open();
        QVERIFY(card.waitUntilJoined());
        card.bridge->DapiUnregister("bingocard");
        card.bridge->KillDDE();
        QVERIFY(host->waitFor(
            [](const IrcMessage& m) { return m.command == "QUIT" && m.nick() == "Bea"; }));
        QCOMPARE(card.connection().state(), IrcConnection::State::Disconnected);
        QVERIFY(!host->waitFor([](const IrcMessage& m) { return m.command == "JOIN"; }, 2500));
    }

private:
    std::unique_ptr<NgircdServer> server;
    std::unique_ptr<RawIrcClient> host;
};

QTEST_GUILESS_MAIN(IrcBridgeTest)
#include "test_irc_bridge.moc"
