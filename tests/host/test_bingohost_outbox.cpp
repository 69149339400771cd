// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/host_outbox.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using Message = HostOutbox::Message;
constexpr qint64 kInterval = 2000;
constexpr qint64 kSettle = HostOutbox::kRegistrationSettleMs;

// Everything the outbox hands out at `now`, in order, as "target: text" ("#" for the channel).
QStringList drain(HostOutbox& outbox, qint64 now, const HostOutbox::TextRoom& room = {}) {
    QStringList sent;
    for (int i = 0; i < 10000; ++i) {
        const std::optional<Message> message = outbox.takeNext(now, room);
        if (!message) {
            return sent;
        }
        sent << (message->target.isEmpty() ? QStringLiteral("#") : message->target) +
                    QStringLiteral(": ") + message->text;
    }
    return sent;
}

ClaimAnswer claim(ClaimAnswer::Kind kind, int game = 1) {
    return {kind, game, kind == ClaimAnswer::Kind::JackpotNotGood ? "FOUR CORNERS" : ""};
}

QString notGood(const QString& player) {
    return QStringLiteral("Sorry %1, that BINGO is not good. No card of yours has a complete line "
                          "yet.")
        .arg(player);
}

} // namespace

Q_DECLARE_METATYPE(ClaimAnswer)

class BingoHostOutboxTest : public QObject {
    Q_OBJECT

private slots:
    void theGamesLinesLeaveFirstInOrderOneToAMessage() {
        HostOutbox outbox(kInterval);
        outbox.addPrivateAnswer(QStringLiteral("Ann"), QStringLiteral("Sorry Ann, no."));
        outbox.addScores(QStringLiteral("Wins so far - Ann 1."));
        outbox.addGameLine(QStringLiteral("B - 7"));
        outbox.addGameLine(QStringLiteral("I - 20"));
        QVERIFY(outbox.hasGameLines());
        QCOMPARE(drain(outbox, 0), QStringList({"#: B - 7", "#: I - 20", "Ann: Sorry Ann, no.",
                                                "#: Wins so far - Ann 1."}));
        QVERIFY(outbox.isEmpty());
    }

    // A crowd's cards are thanked for in a few lines of the channel: every player once, with
    // all the cards they have for the game, as many players to a line as fit.
    void registrationsOfACrowdShareLinesInTheChannel() {
        HostOutbox outbox(kInterval);
        QMap<QString, int> cards;
        for (int player = 1; player <= 300; ++player) {
            const QString nick = QStringLiteral("Player%1").arg(player);
            for (int card = 1; card <= 1 + player % 8; ++card) {
                QVERIFY(outbox.addCardRegistered(nick, {card, 3, false}, 0));
            }
            cards[nick] = 1 + player % 8;
        }
        constexpr qsizetype room = 440;
        const QStringList sent = drain(
            outbox, kSettle, [](const QString& target) { return target.isEmpty() ? room : 0; });
        const QRegularExpression form(
            QStringLiteral("^#: Registered for game 3: (Player\\d+ \\d(, |\\.$))+"));
        QMap<QString, int> told;
        qsizetype bytes = 0;
        for (const QString& line : sent) {
            QVERIFY2(form.match(line).hasMatch(), qPrintable(line));
            QVERIFY(line.toUtf8().size() - 3 <= room);
            bytes += line.size() - 3;
            const QString list = line.section(QStringLiteral(": "), 2).chopped(1);
            for (const QString& entry : list.split(QStringLiteral(", "))) {
                QVERIFY2(!told.contains(entry.section(u' ', 0, 0)), qPrintable(entry));
                told[entry.section(u' ', 0, 0)] = entry.section(u' ', 1).toInt();
            }
        }
        QCOMPARE(told, cards);
        // Full lines: no more than one line more than the bytes need.
        QVERIFY2(sent.size() <= bytes / room + 1, qPrintable(QString::number(sent.size())));
        QVERIFY(outbox.isEmpty());
    }

    // A server passes on a few of a player's lines a second: the cards are acknowledged once
    // they have all come.
    void aPlayersCardsAreAcknowledgedOnceTheyHaveAllCome() {
        HostOutbox outbox(kInterval);
        for (int card = 1; card <= 8; ++card) {
            outbox.addCardRegistered(QStringLiteral("Ann"), {card, 1, false}, card * 300);
            QVERIFY(drain(outbox, card * 300 + kSettle - 1).isEmpty());
        }
        QCOMPARE(outbox.nextAnswerReadyAt(2400), std::optional<qint64>(2400 + kSettle));
        QCOMPARE(drain(outbox, 2400 + kSettle),
                 QStringList{QStringLiteral("#: Registered for game 1: Ann 8.")});
    }

    void aCardForTheNextGameIsThankedForApart() {
        HostOutbox outbox(kInterval);
        outbox.addCardRegistered(QStringLiteral("Ann"), {2, 1, false}, 0);
        outbox.addCardRegistered(QStringLiteral("Bob"), {1, 2, true}, 0);
        outbox.addCardRegistered(QStringLiteral("Cy"), {1, 2, true}, 0);
        QCOMPARE(drain(outbox, kSettle),
                 QStringList({"#: Registered for game 2 (game 1 is under way): Bob 1, Cy 1.",
                              "#: Registered for game 1: Ann 2."}));
    }

    void verdictsThatComeTogetherShareALine_data() {
        QTest::addColumn<ClaimAnswer>("answer");
        QTest::addColumn<QString>("alone");
        QTest::addColumn<QString>("together");
        // Together: Ann, answered a moment ago, after the others.
        QTest::newRow("BINGO not good")
            << claim(ClaimAnswer::Kind::BingoNotGood) << "#: " + notGood(QStringLiteral("Ann"))
            << "#: Sorry, that BINGO is not good, no card has a complete line yet: Bob, Cy, Ann.";
        QTest::newRow("JACKPOT not good")
            << claim(ClaimAnswer::Kind::JackpotNotGood) << "#: Sorry Ann, JACKPOT not good."
            << "#: Sorry, that JACKPOT is not good, no card shows FOUR CORNERS yet: Bob, Cy, Ann.";
        QTest::newRow("the jackpot already won")
            << claim(ClaimAnswer::Kind::JackpotAlreadyWon, 4) << "#: Sorry Ann, already won."
            << "#: Sorry, the jackpot of game 4 is already won: Bob, Cy, Ann.";
        QTest::newRow("a claim after the game, alone to the player")
            << claim(ClaimAnswer::Kind::GameOver, 2) << "Ann: Sorry Ann, game 2 is over."
            << "#: Sorry, game 2 is over: Bob, Cy, Ann.";
    }

    void verdictsThatComeTogetherShareALine() {
        QFETCH(ClaimAnswer, answer);
        QFETCH(QString, alone);
        QFETCH(QString, together);
        const QString words = alone.section(QStringLiteral(": "), 1);
        HostOutbox outbox(kInterval);
        QVERIFY(outbox.addClaimAnswer(QStringLiteral("Ann"), answer, words));
        QCOMPARE(drain(outbox, 0), QStringList{alone});
        for (const char* player : {"Ann", "Bob", "Cy"}) {
            QVERIFY(outbox.addClaimAnswer(QLatin1StringView(player), answer, words));
        }
        QCOMPARE(drain(outbox, kInterval), QStringList{together});
    }

    // A player who floods the host hears one answer per interval at most, in one line, however
    // many times the same question came, and less often the longer it goes on; the players
    // waiting for a first answer hear it before anyone hears a second.
    void nobodysMessagesTakeThePlaceOfOthersAnswers() {
        HostOutbox outbox(kInterval);
        const auto flood = [&](const QString& nick) {
            for (int i = 0; i < 50; ++i) {
                outbox.addPrivateAnswer(nick, QStringLiteral("Sorry %1, not yet.").arg(nick));
                outbox.addClaimAnswer(nick, claim(ClaimAnswer::Kind::BingoNotGood), notGood(nick));
                outbox.addScores(QStringLiteral("Nobody has won a game yet."));
            }
        };
        flood(QStringLiteral("Hal"));
        flood(QStringLiteral("Ida"));
        // The first turn: the verdicts together, the scores once; Hal and Ida have had their
        // answer for this interval.
        QCOMPARE(drain(outbox, 0),
                 QStringList({"#: Sorry, that BINGO is not good, no card has a complete line "
                              "yet: Hal, Ida.",
                              "#: Nobody has won a game yet."}));
        QVERIFY(drain(outbox, kInterval - 1).isEmpty());
        QCOMPARE(outbox.nextAnswerReadyAt(kInterval - 1), std::optional<qint64>(kInterval));

        // The flood goes on; players who come in now are answered first, and the line that
        // answers the most of them before the one that answers one.
        flood(QStringLiteral("Hal"));
        flood(QStringLiteral("Ida"));
        outbox.addPrivateAnswer(QStringLiteral("Cy"), QStringLiteral("Sorry Cy, bad card."));
        outbox.addCardRegistered(QStringLiteral("Ann"), {8, 1, false}, kInterval - kSettle);
        outbox.addCardRegistered(QStringLiteral("Bob"), {2, 1, false}, kInterval - kSettle);
        QCOMPARE(drain(outbox, kInterval),
                 QStringList({"#: Registered for game 1: Ann 8, Bob 2.", "Cy: Sorry Cy, bad card.",
                              "#: Sorry, that BINGO is not good, no card has a complete line "
                              "yet: Hal, Ida.",
                              "#: Nobody has won a game yet."}));
        // Answered turn after turn, Hal and Ida wait twice as long for the next.
        QVERIFY(drain(outbox, 3 * kInterval - 1).isEmpty());
        QCOMPARE(drain(outbox, 3 * kInterval),
                 QStringList({"Hal: Sorry Hal, not yet.", "Ida: Sorry Ida, not yet."}));
        QVERIFY(outbox.isEmpty());
        // Four intervals after that, then eight at most.
        const auto askHal = [&](qint64 at) {
            outbox.addPrivateAnswer(QStringLiteral("Hal"), QStringLiteral("Hal, wait."));
            QVERIFY(drain(outbox, at - 1).isEmpty());
            QCOMPARE(drain(outbox, at), QStringList{QStringLiteral("Hal: Hal, wait.")});
        };
        askHal(7 * kInterval);
        askHal(15 * kInterval);
        askHal(23 * kInterval);
        // A turn that passes unused brings the interval back.
        outbox.addPrivateAnswer(QStringLiteral("Hal"), QStringLiteral("Hal, hello."));
        QCOMPARE(drain(outbox, 40 * kInterval).size(), 1);
        askHal(41 * kInterval);
    }

    void aGoodJackpotGoesBeforeEveryAnswer() {
        HostOutbox outbox(kInterval);
        outbox.addPrivateAnswer(QStringLiteral("Ann"), QStringLiteral("hello Ann"));
        QCOMPARE(drain(outbox, 0), QStringList{QStringLiteral("Ann: hello Ann")});
        outbox.addCardRegistered(QStringLiteral("Bob"), {1, 1, false}, 1 - kSettle);
        outbox.addClaimAnswer(QStringLiteral("Ann"), claim(ClaimAnswer::Kind::JackpotGood),
                              QStringLiteral("JACKPOT is good! FOUR CORNERS on card 1 of Ann."));
        // Ann was answered a moment ago; the news does not wait for her turn.
        QCOMPARE(drain(outbox, 1),
                 QStringList({"#: JACKPOT is good! FOUR CORNERS on card 1 of Ann.",
                              "#: Registered for game 1: Bob 1."}));
    }

    void aPlayersAnswersShareAMessageAsFarAsTheyFit() {
        HostOutbox outbox(kInterval);
        const QString ann = QStringLiteral("Ann");
        for (int i = 1; i <= 4; ++i) {
            outbox.addPrivateAnswer(ann, QStringLiteral("answer %1 ").arg(i) + QString(40, u'x'));
        }
        const auto room = [](const QString&) { return qsizetype(120); };
        const QStringList first = drain(outbox, 0, room);
        QCOMPARE(first.size(), 1);
        QVERIFY(first[0].startsWith(QStringLiteral("Ann: answer 1 ")));
        QVERIFY(first[0].contains(QStringLiteral(" answer 2 ")));
        QVERIFY(first[0].toUtf8().size() - 5 <= 120);
        const QStringList rest = drain(outbox, kInterval, room);
        QCOMPARE(rest.size(), 1);
        QVERIFY(rest[0].startsWith(QStringLiteral("Ann: answer 3 ")));
    }

    void tooMuchIsDroppedButNeverTheGamesLines() {
        HostOutbox outbox(kInterval);
        for (int i = 0; i < HostOutbox::kMaxPlayersWaiting; ++i) {
            QVERIFY(outbox.addPrivateAnswer(QStringLiteral("p%1").arg(i), QStringLiteral("hi")));
        }
        QVERIFY(!outbox.addPrivateAnswer(QStringLiteral("late"), QStringLiteral("hi")));
        QVERIFY(!outbox.addCardRegistered(QStringLiteral("late"), {1, 1, false}, 0));
        for (int i = 1; i < HostOutbox::kMaxAnswersPerPlayer; ++i) {
            QVERIFY(
                outbox.addPrivateAnswer(QStringLiteral("p0"), QStringLiteral("more %1").arg(i)));
        }
        QVERIFY(!outbox.addPrivateAnswer(QStringLiteral("p0"), QStringLiteral("too much")));
        for (int i = 1; i <= 75; ++i) {
            outbox.addGameLine(QStringLiteral("call %1").arg(i));
        }
        QCOMPARE(outbox.droppedCount(), 3);
        QCOMPARE(outbox.playersWaiting(), HostOutbox::kMaxPlayersWaiting);

        for (int i = 1; i <= 75; ++i) {
            QCOMPARE(outbox.takeNext(0)->text, QStringLiteral("call %1").arg(i));
        }
        const std::optional<Message> p0 = outbox.takeNext(0);
        QCOMPARE(p0->target, QStringLiteral("p0"));
        QCOMPARE(p0->text, QStringLiteral("hi more 1 more 2 more 3 more 4 more 5 more 6 more 7"));
        outbox.dropAnswers();
        QVERIFY(outbox.isEmpty());

        // A crowd that comes and goes is remembered up to a limit, and the outbox takes new
        // players all the same.
        for (int i = 0; i < 3 * HostOutbox::kMaxPlayersRemembered; ++i) {
            QVERIFY(outbox.addPrivateAnswer(QStringLiteral("q%1").arg(i), QStringLiteral("hi")));
            QVERIFY(outbox.takeNext(10 * kInterval + i));
        }

        // A stop forgets the answers but still says the goodbye.
        outbox.addPrivateAnswer(QStringLiteral("Ann"), QStringLiteral("hello"));
        outbox.addScores(QStringLiteral("Wins so far - Ann 1."));
        outbox.addGameLine(QStringLiteral("goodbye"));
        outbox.dropAnswers();
        QCOMPARE(drain(outbox, 100 * kInterval), QStringList{QStringLiteral("#: goodbye")});
    }

    void answersWaitingForANickGoWithItsNewNickAndSoDoesItsTurn() {
        HostOutbox outbox(kInterval);
        outbox.addPrivateAnswer(QStringLiteral("Ann"), QStringLiteral("first"));
        QCOMPARE(drain(outbox, 0).size(), 1);
        outbox.addCardRegistered(QStringLiteral("Ann"), {1, 1, false}, 1);
        // Whoever held "Bea" before left it; what waited for them is not for Ann.
        outbox.addPrivateAnswer(QStringLiteral("Bea"), QStringLiteral("for the old Bea"));
        outbox.renamePlayer(QStringLiteral("Ann"), QStringLiteral("Bea"));
        outbox.addCardRegistered(QStringLiteral("Bea"), {2, 1, false}, 1);
        // A new nick does not make a new turn.
        QVERIFY(drain(outbox, 1).isEmpty());
        QCOMPARE(drain(outbox, kInterval), QStringList{"#: Registered for game 1: Bea 2."});
    }
};

QTEST_GUILESS_MAIN(BingoHostOutboxTest)
#include "test_bingohost_outbox.moc"
