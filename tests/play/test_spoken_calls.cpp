// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/spoken_calls.h"
#include "storage/preferences.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Runs the auto-mark cycle for one pass with the chat as it is, and stops it in the pause.
void runOnePass(TestGame& t) {
    // Stops once the chat has been fetched exactly one more time, which is one pass.
    t.runAutoMarkUntilFetched(t.bridge.getAllTextCount + 1);
}

// A game with the host known and Speak the Calls on.
void startSpeaking(TestGame& t) {
    t.start();
    t.chat().hostName = QStringLiteral("Sam");
    // Speak the Calls is off at first, so one toggle turns it on.
    t.game().toggleSpeakCalls();
}
} // namespace

// What the player hears said, decided by the core: the calls, the verdicts on the player's own
// claims and a new game, only while Speak the Calls is on.
class SpokenCallsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows test the edges of the letter ranges: 15 is still B, 16 is already I, and 75 is O.
    void aCallIsSaidAsItsLetterAndNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("said");
        QTest::newRow("lowest") << 1 << QStringLiteral("B 1");
        QTest::newRow("last of B") << 15 << QStringLiteral("B 15");
        QTest::newRow("first of I") << 16 << QStringLiteral("I 16");
        QTest::newRow("N") << 45 << QStringLiteral("N 45");
        QTest::newRow("G") << 52 << QStringLiteral("G 52");
        QTest::newRow("highest") << 75 << QStringLiteral("O 75");
    }
    void aCallIsSaidAsItsLetterAndNumber() {
        QFETCH(int, number);
        QFETCH(QString, said);
        QCOMPARE(SpokenCalls::callPhrase(number), said);
    }

    // Only these answers count as verdicts: a good bingo, a good jackpot, a refusal with "is not
    // good", and a game over. A thank-you, or "BINGO is good!" reported inside someone else's
    // sentence, gives an empty phrase.
    void theHostsVerdictIsSaidInAFewWords_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("a good bingo")
            << QStringLiteral(
                   "Sam:  BINGO is good! Guest wins game 1 with card 2. Congratulations!")
            << QStringLiteral("Your bingo is good");
        QTest::newRow("a good jackpot")
            << QStringLiteral(
                   "Sam:  JACKPOT is good! FOUR CORNERS on card 1 of Guest. Congratulations!")
            << QStringLiteral("Your jackpot is good");
        QTest::newRow("a refused bingo")
            << QStringLiteral(
                   "Sam (private): Sorry Guest, that BINGO is not good. No card of yours has a "
                   "complete line yet.")
            << QStringLiteral("Your claim was refused");
        QTest::newRow("a refusal of a game over")
            << QStringLiteral("Sam:  Sorry Guest, game 2 is over.")
            << QStringLiteral("Your claim was refused");
        QTest::newRow("no verdict")
            << QStringLiteral("Sam:  Thank you Guest, card 1 is registered.") << QString();
        QTest::newRow("good only as the opening")
            << QStringLiteral("Sam:  Guest says BINGO is good!") << QString();
    }
    void theHostsVerdictIsSaidInAFewWords() {
        QFETCH(QString, answer);
        QFETCH(QString, said);
        QCOMPARE(SpokenCalls::verdictPhrase(answer), said);
    }

    // Each pass that brings news adds one list, in the order the calls appear in the chat. A pass
    // over unchanged chat adds nothing.
    void callsOfOnePassAreSaidInCallingOrderAndNeverAgain() {
        TestGame t;
        startSpeaking(t);
        t.bridge.chatText = callLine(52) + callLine(7);
        runOnePass(t);
        QCOMPARE(t.speech.said,
                 (QList<QStringList>{{QStringLiteral("G 52"), QStringLiteral("B 7")}}));
        runOnePass(t); // the same chat is no news
        t.bridge.chatText += callLine(70);
        runOnePass(t);
        QCOMPARE(t.speech.said, (QList<QStringList>{{QStringLiteral("G 52"), QStringLiteral("B 7")},
                                                    {QStringLiteral("O 70")}}));
    }

    // Six calls in one pass, but only the last kMostCallsTogether of them (3) are said: 50, 61 and
    // 75.
    void aCardStartedLateHearsOnlyTheNewestCalls() {
        TestGame t;
        startSpeaking(t);
        for (int n : {1, 20, 33, 50, 61, 75}) {
            t.bridge.chatText += callLine(n);
        }
        runOnePass(t);
        // Ties the expected three phrases to the constant at compile time.
        static_assert(SpokenCalls::kMostCallsTogether == 3);
        QCOMPARE(t.speech.said, (QList<QStringList>{{QStringLiteral("G 50"), QStringLiteral("O 61"),
                                                     QStringLiteral("O 75")}}));
    }

    // While off, neither calls nor a new game are said. Switching on does not silence the voice;
    // switching off silences it once, and later calls go unsaid.
    void offMeansSilentAndSwitchingOffStopsTheVoice() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        QVERIFY(!t.settings().speakCalls); // off at first
        t.bridge.chatText = callLine(7) + "Sam: STARTING NEW GAME\r\n" + callLine(8);
        runOnePass(t);
        QCOMPARE(t.speech.said, QList<QStringList>{});

        t.game().toggleSpeakCalls();
        QCOMPARE(t.speech.silenced, 0);
        t.bridge.chatText += callLine(9);
        runOnePass(t);
        QCOMPARE(t.speech.said, QList<QStringList>{{QStringLiteral("B 9")}});
        t.game().toggleSpeakCalls();
        QCOMPARE(t.speech.silenced, 1);
        t.bridge.chatText += callLine(10);
        runOnePass(t);
        QCOMPARE(t.speech.said, QList<QStringList>{{QStringLiteral("B 9")}});
    }

    // In the same pass, the new-game phrase comes before the call that follows it.
    void aNewGameOfTheHostIsSaidBeforeItsCalls() {
        TestGame t;
        startSpeaking(t);
        t.bridge.chatText = callLine(7);
        runOnePass(t);
        t.bridge.chatText += "Sam: STARTING NEW GAME\r\n" + callLine(21);
        runOnePass(t);
        QCOMPARE(t.speech.said,
                 (QList<QStringList>{{QStringLiteral("B 7")},
                                     {SpokenCalls::kNewGamePhrase, QStringLiteral("I 21")}}));
    }

    void theVerdictOnTheClaimOfThisPlayerIsSaidOnce() {
        TestGame t;
        startSpeaking(t);
        // The host's answers before any claim are no verdict on one.
        t.bridge.chatText = "Sam:  Sorry Guest, game 1 is full - your card was not taken. \r\n";
        runOnePass(t);
        QCOMPARE(t.speech.said, QList<QStringList>{});

        t.game().callBingo();
        QCOMPARE(t.state().claimsSent, 1);
        t.bridge.chatText +=
            "Sam:  BINGO is good! Guest wins game 1 with card 2. Congratulations! \r\n";
        // Two passes over the same answer, yet the verdict is said once.
        runOnePass(t);
        runOnePass(t);
        QCOMPARE(t.speech.said, QList<QStringList>{{QStringLiteral("Your bingo is good")}});
    }

    void theChoicesAreRememberedInTheOptionsFile() {
        {
            TestGame t;
            t.start();
            t.game().toggleSpeakCalls();
            t.game().chooseSpeechVoice(QStringLiteral("kal16"));
            t.game().chooseSpeechRate(40);
            t.game().chooseSpeechVolume(50);
            // 33 is not on the menu, so the stored rate stays 40.
            t.game().chooseSpeechRate(33); // not a choice of the menu: ignored
            const Preferences stored = readPreferences(t.preferencesPath());
            QVERIFY(stored.speakCalls);
            QCOMPARE(stored.speechVoice, QStringLiteral("kal16"));
            QCOMPARE(stored.speechRate, 40);
            QCOMPARE(stored.speechVolume, 50);
        }
        // A fresh game with its own preferences path: without a file it starts with speech off,
        // rate 0 and volume 100.
        TestGame t;
        t.start();
        QVERIFY(!QFileInfo::exists(t.preferencesPath())); // a run that changes nothing writes none
        QVERIFY(!t.settings().speakCalls);
        QCOMPARE(t.settings().speechRate, 0);
        QCOMPARE(t.settings().speechVolume, 100);
    }
};

// Runs the private slots as tests without a GUI application.
QTEST_GUILESS_MAIN(SpokenCallsTest)
#include "test_spoken_calls.moc"
