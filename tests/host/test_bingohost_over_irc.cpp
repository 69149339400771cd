// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sealed_draw.h"
#include "support/bingohost_players.h"
#include "support/crowd_client.h"
#include "support/files.h"
#include "support/ngircd_server.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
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

// Waits until a text from the host in the channel matches; the first that does.
bool waitForText(const CrowdClient& client, const QRegularExpression& expression, int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            return std::any_of(
                client.heard().begin(), client.heard().end(), [&](const CrowdClient::Heard& heard) {
                    return heard.message.nick() == kHost &&
                           heard.message.parameter(0) == kChannel &&
                           expression.match(QString::fromUtf8(heard.message.parameter(1)))
                               .hasMatch();
                });
        },
        timeoutMs);
}

qint64 firstCallHeardBy(const CrowdClient& client) {
    for (const CrowdClient::Heard& heard : client.heard()) {
        if (heard.message.nick() == kHost &&
            kCallForm.match(QString::fromUtf8(heard.message.parameter(1))).hasMatch()) {
            return heard.atMs;
        }
    }
    return -1;
}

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
        // Its draw is sealed before any card is taken.
        const auto seal =
            waitForText(ann.client, kHost, kChannel,
                        QRegularExpression(QStringLiteral("^Draw for game 1 sealed: SHA-256 ")));
        QVERIFY(seal && readDrawSeal(seal->toStdString()));

        // A card with 16 in the B column is answered privately with the reason and not kept.
        TestCard bad = ann.cards.first();
        bad.numbers[0] = 16;
        ann.client.say(kHost, bad.message());
        for (Player* player : {&ann, &cy}) {
            for (const TestCard& card : std::as_const(player->cards)) {
                player->client.say(kHost, card.message());
            }
        }
        // The answers to a player may share a message: the refusal begins one.
        QVERIFY(waitForText(ann.client, kHost, ann.nick,
                            exactly(QStringLiteral("Sorry Ann, I cannot read that card - 16 is "
                                                   "not a number of the B column (B is 1 to "
                                                   "15)."))));
        // Eight cards each, thanked for in the channel in a line or a few.
        for (const char* player : {"Ann", "Cy"}) {
            QVERIFY(waitForText(ann.client, kHost, kChannel,
                                QRegularExpression(QStringLiteral("^Registered for game 1: "
                                                                  "(.+, )?%1 8[,.]")
                                                       .arg(QLatin1StringView(player)))));
        }
        QVERIFY(textsFrom(ann.client, kHost, kChannel).size() <= 4 + 4);
        QCOMPARE(textsFrom(ann.client, kHost, ann.nick).size(), 1);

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
        // Then the seed comes out: it gives the commitment sealed and the calls made.
        const auto reveal =
            waitForText(ann.client, kHost, kChannel,
                        QRegularExpression(QStringLiteral("^Draw for game 1 was seed ")));
        QVERIFY(reveal);
        const auto revealed = readDrawReveal(reveal->toStdString());
        QVERIFY(revealed);
        const SealedDraw draw(revealed->seed, 1);
        QVERIFY(draw.commitment() == readDrawSeal(seal->toStdString())->commitment);
        const QList<int> called = callsSeen(ann.client, kHost, kChannel);
        QVERIFY(std::equal(called.begin(), called.end(), draw.order().begin()));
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

    // A crowd with flooders among it on the server's allowance: every player who registers as
    // the game opens hears it before the first call, each flooder gets an answer an interval at
    // most, every claim is judged, and after the last game the host says goodbye and leaves,
    // even when that move falls due while the host reads a message.
    void aCrowdIsAnsweredFairlyAndTheHostLeavesAfterItsGoodbye() {
        NgircdServer server({QString(), false, true});
        QVERIFY2(server.start(), qPrintable(server.error()));
        QRandomGenerator random(2424);
        constexpr int kPlayers = 30;
        std::vector<std::unique_ptr<CrowdClient>> players;
        QList<QList<TestCard>> cards;
        for (int i = 0; i < kPlayers; ++i) {
            players.push_back(
                std::make_unique<CrowdClient>("Player" + QByteArray::number(i + 1), kChannel));
            cards.append(QList<TestCard>());
            for (int c = 0, count = 1 + random.bounded(8); c < count; ++c) {
                cards.last() << TestCard::random(random);
            }
        }
        CrowdClient claimer("Hal", kChannel);
        CrowdClient asker("Ida", kChannel);
        CrowdClient renamer("Jo", kChannel);
        for (CrowdClient* client : {&claimer, &asker, &renamer}) {
            client->connectTo(server.port());
        }
        for (const auto& player : players) {
            player->connectTo(server.port());
        }
        QVERIFY(QTest::qWaitFor(
            [&] {
                return claimer.joined() && asker.joined() && renamer.joined() &&
                       std::all_of(players.begin(), players.end(),
                                   [](const auto& p) { return p->joined(); });
            },
            30000));

        // The players send their cards as the game opens and claim as soon as a card has a
        // line; the flooders go on all the time.
        CrowdClient& watcher = *players.front();
        qint64 openedAt = -1;
        QList<int> calls;
        QList<qint64> claimedAt(kPlayers, -1);
        watcher.onPrivateMessage = [&](const CrowdClient::Heard& heard) {
            if (heard.message.nick() != kHost || heard.message.parameter(0) != kChannel) {
                return;
            }
            const QString text = QString::fromUtf8(heard.message.parameter(1));
            if (text.startsWith(QStringLiteral("STARTING NEW GAME")) && openedAt < 0) {
                openedAt = heard.atMs;
                for (int i = 0; i < kPlayers; ++i) {
                    for (const TestCard& card : std::as_const(cards[i])) {
                        players[std::size_t(i)]->say(kHost, card.message());
                    }
                }
            }
            const QRegularExpressionMatch call = kCallForm.match(text);
            if (!call.hasMatch()) {
                return;
            }
            calls << call.captured(2).toInt();
            const QSet<int> called(calls.begin(), calls.end());
            for (int i = 0; i < kPlayers; ++i) {
                const bool line = std::any_of(cards[i].begin(), cards[i].end(),
                                              [&](const TestCard& c) { return c.hasLine(called); });
                if (line && claimedAt[i] < 0) {
                    players[std::size_t(i)]->say(kHost, "*** BINGO ***");
                    claimedAt[i] = heard.atMs;
                }
            }
        };
        TestCard bad = cards.first().first();
        bad.numbers[0] = 16;
        int floods = 0;
        QTimer flood;
        QObject::connect(&flood, &QTimer::timeout, [&] {
            if (openedAt < 0) {
                return;
            }
            claimer.say(kHost, (++floods % 2) ? "*** BINGO ***" : bad.message());
            asker.say(kChannel, "!scores");
            if (floods % 4 == 0) {
                renamer.changeNick("Jo" + QByteArray::number(floods));
                renamer.say(kHost, "*** JACKPOT ***");
            }
        });
        flood.start(200);

        HostProcess host;
        QVERIFY(host.start({QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(server.port()),
                            QStringLiteral("--wait=6"), QStringLiteral("--pace=1"),
                            QStringLiteral("--flood=5,0.5"), QStringLiteral("--games=1"),
                            QStringLiteral("--jackpot=none")}));
        const QRegularExpression won(QStringLiteral("^BINGO is good! (Player\\d+) wins game 1"));
        QVERIFY2(waitForText(watcher, won, 90000), qPrintable(host.log()));
        const qint64 firstCallAt = firstCallHeardBy(watcher);

        // The claims that came too late are answered; then the goodbye falls due while the host
        // is stopped, and a flooder's message waits for it when it goes on.
        QTest::qWait(3000);
        QVERIFY(::kill(pid_t(host.process.processId()), SIGSTOP) == 0);
        QTest::qWait(8000);
        QVERIFY(::kill(pid_t(host.process.processId()), SIGCONT) == 0);
        QVERIFY2(host.process.waitForFinished(20000), qPrintable(host.log()));
        QCOMPARE(host.process.exitCode(), 0);
        flood.stop();
        const qint64 doneAt = CrowdClient::crowdClock();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::any_of(watcher.heard().begin(), watcher.heard().end(),
                                   [](const CrowdClient::Heard& heard) {
                                       return heard.message.parameter(0) == kChannel &&
                                              heard.message.parameter(1) ==
                                                  "That was the last game. Thank you for "
                                                  "playing, goodbye!";
                                   });
            },
            5000));

        // Each player's cards, all of them, acknowledged in the channel before the first call.
        for (int i = 0; i < kPlayers; ++i) {
            const CrowdClient& player = *players[std::size_t(i)];
            const QRegularExpression told(QStringLiteral("^Registered for game 1: (.+, )?%1 %2[,.]")
                                              .arg(QString::fromLatin1(player.nick()))
                                              .arg(cards[i].size()));
            const auto heard = std::find_if(
                player.heard().begin(), player.heard().end(), [&](const CrowdClient::Heard& h) {
                    return h.message.nick() == kHost &&
                           told.match(QString::fromUtf8(h.message.parameter(1))).hasMatch();
                });
            QVERIFY2(heard != player.heard().end() && heard->atMs < firstCallAt,
                     player.nick().constData());
        }
        // Every claim judged: the winner's, and those too late; none wrongly refused.
        for (int i = 0; i < kPlayers; ++i) {
            if (claimedAt[i] < 0) {
                continue;
            }
            const CrowdClient& player = *players[std::size_t(i)];
            const QRegularExpression named(
                QStringLiteral("(^|[ ,])%1([ ,.]|$)").arg(QString::fromLatin1(player.nick())));
            const bool judged = std::any_of(
                player.heard().begin(), player.heard().end(), [&](const CrowdClient::Heard& h) {
                    const QString text = QString::fromUtf8(h.message.parameter(1));
                    const bool verdict = text.contains(QStringLiteral("game 1 is over")) ||
                                         text.startsWith(QStringLiteral("BINGO is good!"));
                    return h.atMs >= claimedAt[i] && h.message.nick() == kHost &&
                           (h.message.parameter(0) == player.nick() ||
                            (verdict && named.match(text).hasMatch()));
                });
            QVERIFY2(judged, player.nick().constData());
        }
        for (const auto& heard : watcher.heard()) {
            QVERIFY(!heard.message.parameter(1).contains("Player") ||
                    !heard.message.parameter(1).contains("not good"));
        }
        // The flooders: an answer an interval (a second here) at most, the scores too.
        const double seconds = double(doneAt - openedAt) / 1000.0;
        const auto countFromHost = [&](const CrowdClient& client, const QByteArray& to,
                                       const QByteArray& text) {
            return std::count_if(
                client.heard().begin(), client.heard().end(), [&](const CrowdClient::Heard& h) {
                    return h.message.nick() == kHost && h.message.parameter(0) == to &&
                           h.message.parameter(1).contains(text);
                });
        };
        const auto toClaimer = countFromHost(claimer, claimer.nick(), "");
        QVERIFY2(toClaimer >= 3 && toClaimer <= seconds + 2,
                 qPrintable(QStringLiteral("%1 in %2 s").arg(toClaimer).arg(seconds)));
        const auto scores = countFromHost(watcher, kChannel, "Nobody has won a game yet.");
        QVERIFY2(scores >= 3 && scores <= seconds + 2,
                 qPrintable(QStringLiteral("%1 in %2 s").arg(scores).arg(seconds)));
        QVERIFY(host.log().contains(QStringLiteral("holds back the answers")));
    }
};

QTEST_GUILESS_MAIN(BingoHostOverIrcTest)
#include "test_bingohost_over_irc.moc"
