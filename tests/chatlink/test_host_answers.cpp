// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/host_answers.h"
#include "core/codepage.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// A fixture that looks at successive chat texts the way the passes of auto mark do.
struct Watcher {
    // The host is fixed for every look, and the player stays the default.
    Watcher() { chat.hostName = QStringLiteral("Nell"); }
    // Sets the time of day first, so an answer found in this text is stamped with `at`. The text
    // is passed as single-byte bytes, the form auto mark hands over.
    void look(const QString& text, double at) {
        clock.setTimeOfDay(at);
        answers.notice(toSingleByte(text));
    }
    ChatState chat;
    FakeClock clock;
    // Declared after chat and clock, so both exist when it is constructed from them.
    HostAnswers answers{chat, clock};
};

// Another player's line and a call laid out with two spaces. Neither is an answer.
const QString kChatter = QStringLiteral("Sam: hello all\r\nNell:  B - 7 \r\n");
} // namespace

class HostAnswersTest : public QObject {
    Q_OBJECT
private slots:
    // An empty player stands for "Guest", matched in that case only. A host line counts when it
    // names the player as a whole word, ignoring case. A private host line counts without a name.
    // The player's own lines, other speakers quoting the host, and speakers whose name merely
    // begins with the host's never count.
    void lastAnswerIsTheHostsLastLineToThePlayer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("answer"); // null: none

        QTest::newRow("the stand-in, as the simulated host names it")
            << "Nell: Thank you Guest, card 1 is registered for game 1.\r\n"
            << ""
            << "Nell: Thank you Guest, card 1 is registered for game 1.";
        QTest::newRow("the last of several")
            << "Nell: Thank you Guest, card 1 is registered.\r\nGuest: *** BINGO ***\r\n"
               "Nell: BINGO is good! Guest wins game 1 with card 1. Congratulations!\r\n"
               "Sam: wow\r\n"
            << ""
            << "Nell: BINGO is good! Guest wins game 1 with card 1. Congratulations!";
        QTest::newRow("an everyday 'guest' is not the stand-in")
            << "Nell: Welcome, guest, game 1 is open for cards.\r\n"
            << "" << QString();
        QTest::newRow("the player's own line") << "Guest: *** BINGO ***\r\n"
                                               << "" << QString();
        QTest::newRow("another player named") << "Nell: Sorry Sam, that BINGO is not good.\r\n"
                                              << "" << QString();
        QTest::newRow("a private answer needs no name")
            << "Nell (private): Sorry, the calls of game 2 have not begun yet.\r\n"
            << "Bea"
            << "Nell (private): Sorry, the calls of game 2 have not begun yet.";
        QTest::newRow("our own private line to the host")
            << "Bea (private to Nell): *** BINGO ***\r\n"
            << "Bea" << QString();
        QTest::newRow("a chat name in another case, laid out as IRC lines are")
            << "Nell:  BINGO is good! BEA wins game 2 \r\n"
            << "Bea"
            << "Nell:  BINGO is good! BEA wins game 2";
        QTest::newRow("a chat name inside a longer one") << "Nell: Beatrice wins game 2\r\n"
                                                         << "Bea" << QString();
        QTest::newRow("someone else quoting the host") << "Sam: Nell said Guest wins\r\n"
                                                       << "" << QString();
        QTest::newRow("a speaker whose name begins with the host's") << "Nellie: Guest wins\r\n"
                                                                     << "" << QString();
        // A list after a colon is cut to the player's own entry, keeping its number and the
        // closing full stop. A list naming only the player, or said privately, stays whole. Spaces
        // around a line are trimmed, and a lone CR also ends a line.
        QTest::newRow("a line for many players, the player's own part")
            << "Nell:  Registered for game 3: Ann 4, Bea 8, Cal 2. \r\n"
            << "bea"
            << "Nell:  Registered for game 3: Bea 8.";
        QTest::newRow("a verdict for many players, the player's own part")
            << "Nell:  Sorry, that BINGO is not good, no card has a complete line yet: Ann, Bea, "
               "Beatrice. \r\n"
            << "Bea"
            << "Nell:  Sorry, that BINGO is not good, no card has a complete line yet: Bea.";
        QTest::newRow("a line for many players, none of them this one")
            << "Nell:  Registered for game 3: Ann 4, Cal 2. \r\n"
            << "Bea" << QString();
        QTest::newRow("a list naming only the player stays whole")
            << "Nell:  Registered for game 3: Bea 8. \r\n"
            << "Bea"
            << "Nell:  Registered for game 3: Bea 8.";
        QTest::newRow("a list said privately stays whole")
            << "Nell (private): Sorry Bea, not: Ann, Bea.\r\n"
            << "Bea"
            << "Nell (private): Sorry Bea, not: Ann, Bea.";
        QTest::newRow("lines ended by a lone CR, the last one unended")
            << "Nell: Thank you Guest\rNell: Sorry Guest, game 1 is over."
            << ""
            << "Nell: Sorry Guest, game 1 is over.";
    }
    void lastAnswerIsTheHostsLastLineToThePlayer() {
        QFETCH(QString, text);
        QFETCH(QString, player);
        QFETCH(QString, answer);
        // Static, taking the text, the host name and the player name, and returning the answer
        // line without its line end.
        const QString found = HostAnswers::lastAnswerIn(text, u"Nell", player);
        // A null result means no answer. It is compared separately because QString treats a null
        // string and an empty one as equal.
        QCOMPARE(found.isNull(), answer.isNull());
        QCOMPARE(found, answer);
    }

    void noHostNoAnswer() {
        // An empty or blank host name finds nothing, even in a line that begins ": Guest".
        QVERIFY(HostAnswers::lastAnswerIn(u"Guest: hi\r\n: Guest\r\n", u"", u"").isNull());
        QVERIFY(HostAnswers::lastAnswerIn(u" : Guest\r\n", u" ", u"").isNull());
    }

    void anAnswerKeepsTheTimeItWasFirstSeen() {
        Watcher w;
        const QString answer = QStringLiteral("Nell: Sorry Guest, that BINGO is not good.\r\n");
        // Chatter alone holds no answer, so the stored line stays empty.
        w.look(kChatter, 100);
        QCOMPARE(w.chat.hostAnswer.line, QString());

        const QString first = kChatter + answer;
        w.look(first, 200);
        QCOMPARE(w.chat.hostAnswer.line, answer.trimmed());
        QCOMPARE(w.chat.hostAnswer.seenAt, 200.0);

        // More chat after the same answer keeps its first time, 200.
        w.look(first + kChatter, 300);
        QCOMPARE(w.chat.hostAnswer.seenAt, 200.0);

        // The same words again are a new answer, to a new claim.
        w.look(first + kChatter + "Guest: *** BINGO ***\r\n" + answer, 400);
        QCOMPARE(w.chat.hostAnswer.seenAt, 400.0);
    }

    void linesDroppedAtTheStartDoNotMakeAnOldAnswerNew() {
        Watcher w;
        const QString answer = QStringLiteral("Nell: Thank you Guest, card 1 is registered.\r\n");
        // The answer is first seen at 100.
        w.look(kChatter + answer + kChatter, 100);
        QCOMPARE(w.chat.hostAnswer.seenAt, 100.0);

        // The bridge keeps only its newest lines.
        w.look(answer + kChatter + kChatter, 200);
        // Lines falling off the front only move the answer within the text, so it keeps 100.
        QCOMPARE(w.chat.hostAnswer.seenAt, 100.0);

        // A different answer is new and takes the new time.
        w.look(kChatter + kChatter + "Nell: Sorry Guest, game 1 is over.\r\n", 300);
        QCOMPARE(w.chat.hostAnswer.line, QStringLiteral("Nell: Sorry Guest, game 1 is over."));
        QCOMPARE(w.chat.hostAnswer.seenAt, 300.0);
    }

    // Regression: when more than the look-back came in at once, the new part began inside a line,
    // and another speaker quoting the host read as the host's answer.
    void aLineCutByTheLookBackIsNoAnswer() {
        Watcher w;
        w.look(kChatter, 100);
        const QString quoted = QStringLiteral("Nell: Sorry Guest, that BINGO is not good.\r\n");
        // The filler line is 5 + (kLookBack - quoted.size() - 7) + 2 = kLookBack - quoted.size()
        // characters long. So the quoted line and the filler together are exactly kLookBack, and
        // the look-back window begins where the quoted line does.
        const QString filler = QStringLiteral("Sam: %1\r\n")
                                   .arg(QString(HostAnswers::kLookBack - quoted.size() - 7, u'x'));
        const QString text = kChatter + "Zed: I saw " + quoted + filler;
        // Confirms that the window opens in the middle of another speaker's line, right at the
        // quoted host words.
        QCOMPARE(text.size() - HostAnswers::kLookBack, text.indexOf(quoted));
        w.look(text, 200);
        // The partial line must not count, so no answer is stored.
        QCOMPARE(w.chat.hostAnswer.line, QString());
    }

    // A text that lost its start and gained nothing holds nothing new.
    void theTextCutAtTheLastNewGameIsNothingNew() {
        Watcher w;
        const QString cut =
            QStringLiteral("Nell: Thank you Guest, card 2 is registered.\r\n") + kChatter;
        // The first look ends with the registration answer, seen at 100. The game-over line before
        // it is older.
        w.look("Nell: Sorry Guest, game 1 is over.\r\nNell: STARTING NEW GAME\r\n" + cut, 100);
        // The second look shows only the cut tail: the same answer, with its start lost and
        // nothing added, so its time stays 100.
        w.look(cut, 200);
        QCOMPARE(w.chat.hostAnswer.line,
                 QStringLiteral("Nell: Thank you Guest, card 2 is registered."));
        QCOMPARE(w.chat.hostAnswer.seenAt, 100.0);
    }

    void anAnswerRightBeforeANewGameIsStillSeenByThePass() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Nell");
        t.clock.setTimeOfDay(3600);
        // The answer sits just before the line that opens game 2. The pass must still report it,
        // stamped with the clock's 3600.
        t.bridge.chatText = "Nell:  B - 7 \r\nGuest: *** BINGO ***\r\n"
                            "Nell: BINGO is good! Guest wins game 1 with card 1.\r\n"
                            "Nell: STARTING NEW GAME - game 2 is open for cards.\r\n";
        QVERIFY(t.game().autoMark().pass());
        QCOMPARE(t.chat().hostAnswer.line,
                 QStringLiteral("Nell: BINGO is good! Guest wins game 1 with card 1."));
        QCOMPARE(t.chat().hostAnswer.seenAt, 3600.0);
    }
};

QTEST_GUILESS_MAIN(HostAnswersTest)
#include "test_host_answers.moc"
