// SPDX-License-Identifier: GPL-3.0-or-later
// The chat on a real IRC server (ngircd, started here on a loopback port), with a second client
// playing the host.
#include "support/irc_card.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"

#include <QTest>

class IrcChatTest : public QObject {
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
        QCOMPARE(card.send(QStringLiteral("#bingo"), QStringLiteral("thanks")),
                 Chat::SendResult::Sent);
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
        const QString registration =
            QStringLiteral("Bingo 0102030405161718192031323399343546474849506162636465");
        QCOMPARE(card.send(QStringLiteral("Sam"), registration), Chat::SendResult::Sent);
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"), std::optional(registration.toLatin1()));
        QCOMPARE(card.send(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***")),
                 Chat::SendResult::Sent);
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"),
                 std::optional(QByteArray("*** BINGO ***")));
        QCOMPARE(card.send(QStringLiteral("Sam"), QStringLiteral("Merci, \u00e9t\u00e9 \u20ac")),
                 Chat::SendResult::Sent);
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"),
                 std::optional(QByteArray("Merci, \xc3\xa9t\xc3\xa9 \xe2\x82\xac")));
        // What we sent shows in the chat text, never as a line of the host's.
        QVERIFY(card.chatText().contains("Bea (private to Sam): *** BINGO ***\r\n"));
    }

    // Joining and the send queue move only while the program runs its events: a send never
    // waits, it says at once why the message was not taken.
    void aSendSaysAtOnceWhyItWasNotTaken() {
        IrcCard card(IrcCard::settingsFor(server->port()));
        const QString claim = QStringLiteral("*** BINGO ***");
        QCOMPARE(card.send(QStringLiteral("Sam"), claim), Chat::SendResult::NotInChat);
        card.open();
        QCOMPARE(card.send(QStringLiteral("Sam"), claim), Chat::SendResult::NotInChat);
        QVERIFY(card.waitUntilJoined());
        QCOMPARE(card.send(QStringLiteral("Sam"), claim), Chat::SendResult::Sent);
        QCOMPARE(host->waitForPrivateMessageFrom("Bea"), std::optional(claim.toLatin1()));
        // No nick can hold a space: that is no busy server, and trying again cannot help.
        QCOMPARE(card.send(QStringLiteral("Sam Eve"), claim), Chat::SendResult::Failed);
        QCOMPARE(card.send(QString(), claim), Chat::SendResult::Failed);
        // The paced send queue full, as behind a stalled server.
        while (card.connection().queuedMessageCount() < IrcConnection::kMaxQueuedMessages) {
            QVERIFY(card.connection().sendMessage(QStringLiteral("Sam"), claim));
        }
        QCOMPARE(card.send(QStringLiteral("Sam"), claim), Chat::SendResult::Busy);
        card.chat->close();
        QCOMPARE(card.send(QStringLiteral("Sam"), claim), Chat::SendResult::NotInChat);
    }

    void closingSaysQuitAndStaysClosed() {
        IrcCard card(IrcCard::settingsFor(server->port()));
        card.open();
        QVERIFY(card.waitUntilJoined());
        card.chat->close();
        QVERIFY(host->waitFor(
            [](const IrcMessage& m) { return m.command == "QUIT" && m.nick() == "Bea"; }));
        QCOMPARE(card.connection().state(), IrcConnection::State::Disconnected);
        QVERIFY(!host->waitFor([](const IrcMessage& m) { return m.command == "JOIN"; }, 2500));
    }

private:
    std::unique_ptr<NgircdServer> server;
    std::unique_ptr<RawIrcClient> host;
};

QTEST_GUILESS_MAIN(IrcChatTest)
#include "test_irc_chat.moc"
