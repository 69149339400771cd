// SPDX-License-Identifier: GPL-3.0-or-later
// An automatic claim of the real window (offscreen) on a network that echoes our messages
// (inspircd, started here on loopback ports): one made while the card is out of the channel
// goes out once the card is back, and only once, though the delivery follows it to the host.
#include "support/inspircd_network.h"
#include "support/irc_window.h"
#include "support/raw_irc_client.h"

#include <QTest>

class IrcClaimsTest : public QObject {
    Q_OBJECT

private slots:
    void aClaimMadeOutOfTheChannelGoesOutOnceTheCardIsBack() {
        InspircdNetwork network;
        QVERIFY2(network.start(), qPrintable(network.error()));
        RawIrcClient sam;
        QVERIFY(sam.joinAs(network.port(), "Sam", "#bingo"));
        IrcWindow card(network.port());
        TestWindow& w = card.window;
        QVERIFY(card.waitUntilJoined(15000));
        QVERIFY(card.chat.connection().isEnabled("echo-message"));
        // The connection's own problems are told too; only what the claim says counts here.
        const auto claimsTold = [&w] { return w.messages.filter(QStringLiteral("claim")); };

        // A line on card 1, with the bingo auto call on.
        GameState& state = w.game().state();
        w.game().chat().hostName = QStringLiteral("Sam");
        state.board.card(1).selected = true;
        for (int p : {1, 2, 3, 4, 5}) {
            state.board.cell(Board::cellAt(1, p)).mark(w.game().settings().markerColour());
        }
        state.bingoGame = QStringLiteral("1 line");
        w.game().toggleBingoAutoCall();

        network.stopServer();
        QVERIFY(QTest::qWaitFor([&] { return !card.chat.connection().isJoined(); }, 5000));
        w.game().cardChecks().checkCards({});
        w.game().cardChecks().checkCards({});
        QCOMPARE(state.claim(ClaimKind::Bingo), ClaimState::Armed);
        QCOMPARE(claimsTold(),
                 QStringList{QStringLiteral("Your BINGO claim did not reach the host: you are not "
                                            "in the chat.\rIt will be sent again at the next "
                                            "check of your cards.")});

        QVERIFY2(network.startServer(), qPrintable(network.error()));
        RawIrcClient samAgain;
        QVERIFY(samAgain.joinAs(network.port(), "Sam", "#bingo"));
        QVERIFY(card.waitUntilJoined(20000));
        QVERIFY(QTest::qWaitFor([&] { return card.chat.connection().isInChannel("Sam"); }, 5000));
        for (int evaluation = 0; evaluation < 3; ++evaluation) {
            w.game().cardChecks().checkCards({});
        }
        QCOMPARE(state.claim(ClaimKind::Bingo), ClaimState::Claimed);
        QVERIFY(QTest::qWaitFor([&] { return card.chat.delivery().followedCount() == 0; }, 15000));
        QTest::qWait(1000);
        const auto claims = std::count_if(samAgain.received().begin(), samAgain.received().end(),
                                          [](const IrcMessage& m) {
                                              return m.command == "PRIVMSG" && m.nick() == "Bea" &&
                                                     m.parameter(1) == "*** BINGO ***";
                                          });
        QCOMPARE(claims, 1);
        QCOMPARE(claimsTold().size(), 1);
    }
};

QTEST_MAIN(IrcClaimsTest)
#include "test_irc_claims.moc"
