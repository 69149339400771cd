#include "support/bingohost_players.h"
#include "support/files.h"
#include "support/ngircd_server.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QByteArray kHost = "BingoHost";
const QByteArray kChannel = "#bingo";

QRegularExpression exactly(const QString& text) {
    return QRegularExpression(u'^' + QRegularExpression::escape(text) + u'$');
}

// A player on the server with cards of their own.
struct Player {
    QByteArray nick;
    RawIrcClient client;
    QList<TestCard> cards;

    bool hasLine(const QSet<int>& called) const {
        return std::any_of(cards.begin(), cards.end(),
                           [&](const TestCard& card) { return card.hasLine(called); });
    }
};

} // namespace

// The host program against a real server on the loopback, with players speaking the protocol by
// hand, so that what the host says is checked on the wire.
class BingoHostOverIrcTest : public QObject {
    Q_OBJECT

private slots:
    void aWholeGameInAChannel() {
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        QTemporaryDir dir;
        const QString scores = dir.filePath(QStringLiteral("wins.txt"));
        writeFile(scores, "Bob 2\n");
        QRandomGenerator random(1313);

        // Ann and Cy play eight cards each; Dee only watches.
        Player ann{"Ann", {}, {}};
        Player cy{"Cy", {}, {}};
        Player dee{"Dee", {}, {}};
        for (Player* player : {&ann, &cy, &dee}) {
            QVERIFY(player->client.joinAs(server.port(), player->nick, kChannel));
        }
        for (int i = 0; i < 8; ++i) {
            ann.cards << TestCard::random(random);
            cy.cards << TestCard::random(random);
        }

        HostProcess host;
        QVERIFY(host.start({QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(server.port()),
                            QStringLiteral("--nick=BingoHost"), QStringLiteral("--wait=5"),
                            QStringLiteral("--pace=1"), QStringLiteral("--scores=") + scores}));

        // The greeting names the host in the form a card finds it, then the game opens.
        QVERIFY2(waitForText(ann.client, kHost, kChannel,
                             exactly(QStringLiteral("Hello everyone, YOUR HOST IS BingoHost"))),
                 qPrintable(host.log()));
        QVERIFY(waitForText(ann.client, kHost, kChannel,
                            QRegularExpression(QStringLiteral("^STARTING NEW GAME"))));

        // A card with 16 in the B column is answered privately with the reason and not kept.
        TestCard bad = ann.cards.first();
        bad.numbers[0] = 16;
        ann.client.say(kHost, bad.message());
        for (Player* player : {&ann, &cy}) {
            for (const TestCard& card : std::as_const(player->cards)) {
                player->client.say(kHost, card.message());
            }
        }
        QVERIFY(waitForText(ann.client, kHost, ann.nick,
                            exactly(QStringLiteral("Sorry Ann, I cannot read that card - 16 is "
                                                   "not a number of the B column (B is 1 to "
                                                   "15)."))));
        // Eight cards each, thanked for in a line or a few.
        const QRegularExpression eighthCard(
            QStringLiteral("^Thank you (Ann|Cy), (card 8 is|cards [0-9, ]+(to|and) 8 are) "
                           "registered for game 1\\.$"));
        QVERIFY(waitForText(ann.client, kHost, ann.nick, eighthCard));
        QVERIFY(waitForText(cy.client, kHost, cy.nick, eighthCard));
        QVERIFY(textsFrom(ann.client, kHost, ann.nick).size() <= 4);

        // A new nick keeps the cards: Cyd's claim is judged, not answered as one without cards.
        cy.client.sendLine("NICK Cyd");
        QVERIFY(cy.client.waitFor([](const IrcMessage& m) { return m.command == "NICK"; }));
        cy.nick = "Cyd";

        QVERIFY(waitForText(ann.client, kHost, kChannel,
                            exactly(QStringLiteral("No more cards for game 1. Good luck everyone, "
                                                   "here come the numbers!")),
                            20000));
        QVERIFY(QTest::qWaitFor([&] { return !callsSeen(ann.client, kHost, kChannel).isEmpty(); },
                                10000));
        // Someone who comes in now has missed the greeting: the host names itself again.
        Player eve{"Eve", {}, {}};
        QVERIFY(eve.client.joinAs(server.port(), eve.nick, kChannel));
        QVERIFY(waitForText(eve.client, kHost, kChannel,
                            QRegularExpression(QStringLiteral(
                                "^YOUR HOST IS BingoHost, welcome! Game 1 is under way"))));
        cy.client.say(kHost, "*** BINGO ***");
        QVERIFY(waitForText(ann.client, kHost, kChannel,
                            exactly(QStringLiteral("Sorry Cyd, that BINGO is not good. No card "
                                                   "of yours has a complete line yet."))));
        dee.client.say(kHost, "*** BINGO ***");
        QVERIFY(waitForText(dee.client, kHost, dee.nick,
                            exactly(QStringLiteral("Sorry Dee, you have no card registered for "
                                                   "game 1."))));

        // The first player with a line claims it. Every number is called once at most, so at
        // the latest the 75th call gives everyone a line.
        Player* winner = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<int> calls = callsSeen(ann.client, kHost, kChannel);
                const QSet<int> called(calls.begin(), calls.end());
                for (Player* player : {&ann, &cy}) {
                    if (player->hasLine(called)) {
                        winner = player;
                        return true;
                    }
                }
                return false;
            },
            60000));
        winner->client.say(kHost, "*** BINGO ***");
        const auto verdict = waitForText(
            ann.client, kHost, kChannel,
            QRegularExpression(QStringLiteral("^BINGO is good! %1 wins game 1 with card [1-8]\\. "
                                              "Congratulations!$")
                                   .arg(QString::fromLatin1(winner->nick))));
        QVERIFY2(verdict, qPrintable(host.log()));
        const QByteArray savedWins =
            "# bingohost: wins per nick, and per account as account:NAME\n" +
            (winner->nick < "Bob" ? winner->nick + " 1\nBob 2\n"
                                  : "Bob 2\n" + winner->nick + " 1\n");
        QTRY_COMPARE(contents(scores), savedWins);
        // Only "!scores" itself is answered, and the log says so only of that.
        dee.client.say(kChannel, "!scores\v");
        dee.client.say(kChannel, "!scores");
        QVERIFY(waitForText(dee.client, kHost, kChannel,
                            exactly(QStringLiteral("Wins so far - Bob 2, %1 1.")
                                        .arg(QString::fromLatin1(winner->nick)))));

        // Every call in its exact form, each number once and under its letter: whatever the
        // host said that reads like a call is one.
        const QList<int> calls = callsSeen(ann.client, kHost, kChannel);
        QCOMPARE(QSet<int>(calls.begin(), calls.end()).size(), calls.size());
        const QRegularExpression likeACall(QStringLiteral("^\\s*[A-Za-z]\\s*-\\s*[0-9]+\\s*$"));
        for (const QByteArray& text : textsFrom(ann.client, kHost, kChannel)) {
            if (likeACall.match(QString::fromUtf8(text)).hasMatch()) {
                const QRegularExpressionMatch call = kCallForm.match(QString::fromUtf8(text));
                QVERIFY2(call.hasMatch(), text.constData());
                QCOMPARE(call.captured(1).at(0),
                         QChar(u"BINGO"[(call.captured(2).toInt() - 1) / 15]));
            }
        }

        // SIGTERM: a goodbye in the channel, then the host leaves the server.
        QCOMPARE(host.stop(), 0);
        QVERIFY(waitForText(ann.client, kHost, kChannel,
                            exactly(QStringLiteral("The host is leaving now. Thank you for "
                                                   "playing, goodbye!"))));
        QVERIFY(ann.client.waitFor(
            [](const IrcMessage& m) { return m.command == "QUIT" && m.nick() == kHost; }));
        const QString log = host.log();
        QVERIFY(log.contains(QStringLiteral("Signal 15: stopping.")));
        QCOMPARE(log.count(QStringLiteral("Dee asks for the scores.")), 1);
        const QRegularExpression stamped(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
        for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY2(stamped.match(line).hasMatch(), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(BingoHostOverIrcTest)
#include "test_bingohost_over_irc.moc"
