// SPDX-License-Identifier: GPL-3.0-or-later
// What the card sends the host, followed until the server passes it on, on a network that echoes
// our messages (inspircd, started here on loopback ports): delivered once, across a restart of
// the server too, and the player told plainly of what could not be.
#include "play/chat_session.h"
#include "support/inspircd_network.h"
#include "support/irc_card.h"
#include "support/raw_irc_client.h"
#include "support/test_card.h"

#include <QTest>

namespace {

const QByteArray kChannel = "#bingo";
const QByteArray kClaim = "*** BINGO ***";

qsizetype privateMessagesFrom(const RawIrcClient& client, const QByteArray& nick,
                              const QByteArray& text) {
    return std::count_if(
        client.received().begin(), client.received().end(), [&](const IrcMessage& m) {
            return m.command == "PRIVMSG" && m.nick() == nick && m.parameter(1) == text;
        });
}

// Sam, the host, in the channel, and the card that sends to Sam, with what it told the player.
struct CardAndHost {
    explicit CardAndHost(quint16 port) : card(IrcCard::settingsFor(port)) {
        card.chat->setUndeliveredHandler([this](const Chat::Undelivered& undelivered) {
            told << ChatSession::undeliveredText(undelivered);
        });
        if (sam.joinAs(port, "Sam", kChannel)) {
            card.open();
        }
    }
    bool waitUntilJoined() {
        return card.waitUntilJoined(15000) &&
               QTest::qWaitFor([&] { return card.connection().isInChannel("Sam"); }, 5000);
    }
    // The claim, sent after a few other messages on a connection that echoes, so that it waits
    // for the connection's pace; false when it could not be.
    bool queueTheClaimBehindOthers() {
        if (!waitUntilJoined() || !card.connection().isEnabled("echo-message")) {
            return false;
        }
        for (int i = 1; i <= 2 * IrcConnection::kSendBurst; ++i) {
            if (card.send("Sam", "note " + QByteArray::number(i)) != Chat::SendResult::Sent) {
                return false;
            }
        }
        return card.send("Sam", kClaim) == Chat::SendResult::Sent &&
               card.connection().queuedMessageCount() > IrcConnection::kSendBurst;
    }

    RawIrcClient sam;
    IrcCard card;
    QStringList told;
};

} // namespace

class IrcDeliveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<InspircdNetwork> network;

private slots:
    void init() {
        network = std::make_unique<InspircdNetwork>();
        QVERIFY2(network->start(), qPrintable(network->error()));
    }

    void cleanup() { network.reset(); }

    void aRegistrationCountsAsDeliveredWhenTheServerEchoesIt() {
        CardAndHost f(network->port());
        QVERIFY(f.waitUntilJoined());
        auto& [sam, card, told] = f;
        const QByteArray registration = TestCard{kLowCard}.message();
        QCOMPARE(card.send("Sam", registration), Chat::SendResult::Sent);
        QCOMPARE(card.chat->delivery().followedCount(), 1);
        QVERIFY(QTest::qWaitFor([&] { return card.chat->delivery().followedCount() == 0; }, 5000));
        QCOMPARE(sam.waitForPrivateMessageFrom("Bea"), std::optional(registration));
        // Shown once, as the server passed it on.
        QCOMPARE(card.chatText(), "Bea (private to Sam): " + registration + "\r\n");
        QTest::qWait(500);
        QCOMPARE(privateMessagesFrom(sam, "Bea", registration), 1);
        QVERIFY(told.isEmpty());
    }

    void aClaimLostInARestartIsSentOnceWhenCardAndHostAreBack() {
        CardAndHost f(network->port());
        QVERIFY(f.queueTheClaimBehindOthers());
        auto& [sam, card, told] = f;
        // A remark about the next game opens none: the claim of this one still counts.
        sam.say(kChannel, "starting new game after this one, stay for it");
        QVERIFY(QTest::qWaitFor([&] { return card.chatText().contains("stay for it"); }, 2000));
        network->stopServer();
        QVERIFY(QTest::qWaitFor([&] { return !card.connection().isJoined(); }, 5000));
        // Nothing is left waiting in the connection to go out on its own.
        QCOMPARE(card.connection().queuedMessageCount(), 0);

        QVERIFY2(network->startServer(), qPrintable(network->error()));
        QVERIFY(card.waitUntilJoined(20000));
        // The host is not back yet: the claim waits for it.
        QTest::qWait(1500);
        QVERIFY(card.chat->delivery().followedCount() > 0);
        RawIrcClient samAgain;
        QVERIFY(samAgain.joinAs(network->port(), "Sam", kChannel));
        QVERIFY(samAgain.waitFor(
            [](const IrcMessage& m) { return m.command == "PRIVMSG" && m.parameter(1) == kClaim; },
            15000));
        QVERIFY(QTest::qWaitFor([&] { return card.chat->delivery().followedCount() == 0; }, 15000));
        QTest::qWait(1000);
        QCOMPARE(privateMessagesFrom(sam, "Bea", kClaim) +
                     privateMessagesFrom(samAgain, "Bea", kClaim),
                 1);
        QCOMPARE(card.chatText().count("Bea (private to Sam): *** BINGO ***"), 1);
        QVERIFY(told.isEmpty());
    }

    void aLostClaimOfAGameTheHostHasEndedIsToldNotSent() {
        CardAndHost f(network->port());
        QVERIFY(f.queueTheClaimBehindOthers());
        auto& [sam, card, told] = f;
        // The host opens another game while the claim still waits for its turn.
        sam.say(kChannel, "STARTING NEW GAME - game 2 is open for cards.");
        QVERIFY(
            QTest::qWaitFor([&] { return card.chatText().contains("STARTING NEW GAME"); }, 2000));
        network->stopServer();
        QVERIFY(QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000));
        QTest::qWait(100);
        QCOMPARE(told.size(), 1);
        const QString said = told.first();
        QVERIFY2(said.startsWith(QStringLiteral("Your BINGO claim and ")), qPrintable(said));
        QVERIFY2(said.endsWith(QStringLiteral(" did not reach the host Sam: the chat did not pass "
                                              "on what was sent, and Sam has opened another game "
                                              "since, so nothing was sent again.")),
                 qPrintable(said));

        QVERIFY2(network->startServer(), qPrintable(network->error()));
        RawIrcClient samAgain;
        QVERIFY(samAgain.joinAs(network->port(), "Sam", kChannel));
        QVERIFY(card.waitUntilJoined(20000));
        QTest::qWait(2000);
        QCOMPARE(privateMessagesFrom(samAgain, "Bea", kClaim), 0);
        QCOMPARE(card.chat->delivery().followedCount(), 0);
    }
};

QTEST_GUILESS_MAIN(IrcDeliveryTest)
#include "test_irc_delivery.moc"
