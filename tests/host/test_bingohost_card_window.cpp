// The two programs of this project playing each other: the card's real window (offscreen) and
// bingohost, over a real ngircd on the loopback.
#include "chatlink/irc_bridge.h"
#include "irc/chat_address.h"
#include "support/bingohost_players.h"
#include "support/inspircd_network.h"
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
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        playAWholeGame(ircChoiceFor(server.port()), QString(), {});
    }

    // The same game on a network with accounts, both programs logged in with SASL: the host a
    // bot, the card's registrations and claim confirmed by the server's echo.
    void theCardWinsAGameOnANetworkWithAccounts() {
        InspircdNetwork network;
        QVERIFY2(network.start(), qPrintable(network.error()));
        QVERIFY2(network.registerAccount("BingoHost", "host-password"),
                 qPrintable(network.error()));
        QVERIFY2(network.registerAccount("Bea", "bea-password"), qPrintable(network.error()));
        ChatChoice choice = ircChoiceFor(network.port());
        choice.saslAccount = QStringLiteral("Bea");
        playAWholeGame(choice, QStringLiteral("bea-password"), {QStringLiteral("--sasl=BingoHost")},
                       QStringLiteral("host-password"));
    }

private:
    void playAWholeGame(const ChatChoice& choice, const QString& password,
                        const QStringList& hostOptions, const QString& hostPassword = QString()) {
        // Calls come one a second at most (the host's send pace), and eight cards need about 27
        // of them for a line, 47 in the worst of 20,000 simulated games.
        const QDeadlineTimer deadline(58000);
        IrcWindow card(choice, password);
        TestWindow& w = card.window;
        QVERIFY(card.waitUntilJoined(15000));

        HostProcess host;
        QVERIFY(host.start(
            QStringList{QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(choice.port),
                        QStringLiteral("--wait=7"), QStringLiteral("--pace=1")} +
                hostOptions,
            hostPassword));
        QVERIFY2(QTest::qWaitFor(
                     [&] { return card.bridge.transcript().text().contains("STARTING NEW GAME"); },
                     15000),
                 qPrintable(host.log()));

        // All eight cards, registered with the host the card found in the chat, and auto mark with
        // the bingo auto call: the card claims by itself once a line is complete.
        registerForOneLine(w, 8);
        QCOMPARE(w.hostBox->text(), QStringLiteral("BingoHost"));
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
        QCOMPARE(w.bingoButton->text(), QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(w.messages.isEmpty());

        QCOMPARE(host.stop(), 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return card.bridge.transcript().text().contains(
                    "BingoHost:  The host is leaving now. Thank you for playing, goodbye! \r\n");
            },
            5000));
        if (!choice.saslAccount.isEmpty()) {
            QCOMPARE(card.bridge.connection().account(), choice.saslAccount);
            // Every registration and the claim confirmed by the server.
            QCOMPARE(card.bridge.delivery().followedCount(), 0);
            const QString log = host.log();
            QVERIFY2(log.contains(QStringLiteral("Logged in to the account BingoHost.")),
                     qPrintable(log));
            QVERIFY(log.contains(QStringLiteral("The server marks us as a bot.")));
            QVERIFY(log.contains(QStringLiteral("account Bea) says privately: *** BINGO ***")));
        }
    }
};

QTEST_MAIN(BingoHostCardWindowTest)
#include "test_bingohost_card_window.moc"
