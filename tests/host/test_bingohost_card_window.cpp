// The two programs of this project playing each other: the card's real window (offscreen) and
// bingohost, over a real ngircd on the loopback.
#include "chatlink/chat_address.h"
#include "chatlink/irc_bridge.h"
#include "support/bingohost_players.h"
#include "support/irc_window.h"
#include "support/ngircd_server.h"
#include "support/test_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class BingoHostCardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theCardWinsAGameAgainstTheHost() {
        // Calls come one a second at most (the host's send pace), and eight cards need about 27
        // of them for a line, 47 in the worst of 20,000 simulated games.
        const QDeadlineTimer deadline(58000);
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        IrcWindow card(server.port());
        TestWindow& w = card.window;
        QVERIFY(card.waitUntilJoined());

        HostProcess host;
        QVERIFY(host.start({QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(server.port()),
                            QStringLiteral("--wait=7"), QStringLiteral("--pace=1")}));
        QVERIFY2(QTest::qWaitFor(
                     [&] { return card.bridge.transcript().text().contains("STARTING NEW GAME"); },
                     15000),
                 qPrintable(host.log()));

        // All eight cards, registered with the host the card found in the chat, and auto mark with
        // the bingo auto call: the card claims by itself once a line is complete.
        registerForOneLine(w, 8);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("BingoHost"));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QByteArray chat = card.bridge.transcript().text();
                         return chat.contains("card 8 is registered for game 1.") ||
                                chat.contains(" 8 are registered for game 1.");
                     },
                     15000),
                 qPrintable(host.log()));

        const QByteArray won = "BingoHost:  BINGO is good! Bea wins game 1 with card ";
        // The pauses of auto mark pass on the fake clock; real time passes here, for the server.
        runAutoMarkUntil(
            w,
            [&] { return card.bridge.transcript().text().contains(won) || deadline.hasExpired(); },
            [] { QTest::qWait(5); });

        const QByteArray chat = card.bridge.transcript().text();
        QVERIFY2(chat.contains(won), chat.right(2000).constData());
        QCOMPARE(chat.count("Bea (private to BingoHost): *** BINGO ***"), 1);
        QVERIFY(!chat.contains("that BINGO is not good"));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(w.messages.isEmpty());

        QCOMPARE(host.stop(), 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return card.bridge.transcript().text().contains(
                    "BingoHost:  The host is leaving now. Thank you for playing, goodbye! \r\n");
            },
            5000));
    }
};

QTEST_MAIN(BingoHostCardWindowTest)
#include "test_bingohost_card_window.moc"
