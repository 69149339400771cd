// SPDX-License-Identifier: GPL-3.0-or-later
// The two programs of this project playing each other: the card's real window (offscreen) and
// bingohost, over a real ngircd on the loopback, and on a network with accounts (inspircd with
// atheme-services) with both logged in.
#include "irc/chat_address.h"
#include "irc/irc_chat.h"
#include "support/bingohost_players.h"
#include "support/inspircd_network.h"
#include "support/irc_window.h"
#include "support/ngircd_server.h"
#include "support/test_window.h"
#include "window/called_numbers_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class BingoHostCardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theCardWinsAGameAgainstTheHostAndChecksItsDraw() {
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
        // of them for a line, 47 in the worst of 20,000 simulated games; the seal and the reveal
        // of the draw take a second each.
        const QDeadlineTimer deadline(60000);
        IrcWindow card(choice, password);
        TestWindow& w = card.window;
        const QString& drawCheck = w.game().chat().drawCheck;
        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        QVERIFY(card.waitUntilJoined(15000));

        HostProcess host;
        QVERIFY(host.start(
            QStringList{QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(choice.port),
                        QStringLiteral("--wait=7"), QStringLiteral("--pace=1")} +
                hostOptions,
            hostPassword));
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return card.chat.transcript().text().contains("STARTING NEW GAME"); }, 15000),
            qPrintable(host.log()));

        // All eight cards, registered with the host the card found in the chat, and auto mark with
        // the bingo auto call: the card claims by itself once a line is complete.
        registerForOneLine(w, 8);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("BingoHost"));
        // The cards are acknowledged in the channel, in a line that may name other players:
        // it is no host line, so the card still finds its host.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return card.chat.transcript().text().contains(
                             "BingoHost:  Registered for game 1: Bea 8. \r\n");
                     },
                     15000),
                 qPrintable(host.log()));
        QTest::mouseClick(w.hostButton(), Qt::LeftButton);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("BingoHost"));

        const QByteArray won = "BingoHost:  BINGO is good! Bea wins game 1 with card ";
        // The pauses of auto mark pass on the fake clock; real time passes here, for the server.
        // The host reveals the game's seed right after the win, and the card checks the draw.
        runAutoMarkUntil(
            w,
            [&] {
                return drawCheck.startsWith(QStringLiteral("Draw checked")) ||
                       drawCheck.contains(QStringLiteral(" NOT ")) ||
                       drawCheck.contains(QStringLiteral(" not checked")) || deadline.hasExpired();
            },
            [] { QTest::qWait(5); });

        const QByteArray chat = card.chat.transcript().text();
        QVERIFY2(chat.contains(won), chat.right(2000).constData());
        QCOMPARE(chat.count("Bea (private to BingoHost): *** BINGO ***"), 1);
        QVERIFY(!chat.contains("that BINGO is not good"));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(w.messages.isEmpty());
        QVERIFY(w.problemBoxes().isEmpty());
        QCOMPARE(w.calledNumbersWindow()->drawCheckLabel()->text(),
                 QStringLiteral("Draw checked: the calls followed the sealed order of game 1 (%1 "
                                "calls).")
                     .arg(w.game().state().called.count()));

        QCOMPARE(host.stop(), 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return card.chat.transcript().text().contains(
                    "BingoHost:  The host is leaving now. Thank you for playing, goodbye! \r\n");
            },
            5000));
    }
};

QTEST_MAIN(BingoHostCardWindowTest)
#include "test_bingohost_card_window.moc"
