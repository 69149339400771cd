// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"
#include "support/test_game.h"

#include <QFileInfo>
#include <QTest>

namespace {
// Runs the auto-mark cycle for one pass with the chat as it is, and stops it in the pause.
void runOnePass(TestGame& t) {
    t.runAutoMarkUntilFetched(t.bridge.getAllTextCount + 1);
}

int numberAt(TestGame& t, int card, int position) {
    return t.board().cellValue(Board::cellAt(card, position));
}

// A game with the host known, card 2 ticked and no number called yet.
void startWithCardTwoTicked(TestGame& t) {
    t.start();
    t.chat().hostName = QStringLiteral("Sam");
    t.board().card(2).selected = true;
}
} // namespace

class SoundCuesTest : public QObject {
    Q_OBJECT
private slots:
    void aNewlyCalledNumberIsHeardWhenATickedCardShowsIt_data() {
        QTest::addColumn<int>("card"); // the card whose number the host calls
        QTest::addColumn<bool>("soundsOn");
        QTest::addColumn<int>("heard");
        QTest::newRow("on the ticked card") << 2 << true << 1;
        QTest::newRow("only on a card not ticked") << 5 << true << 0;
        QTest::newRow("on the ticked card, Sounds off") << 2 << false << 0;
    }
    void aNewlyCalledNumberIsHeardWhenATickedCardShowsIt() {
        QFETCH(int, card);
        QFETCH(bool, soundsOn);
        QFETCH(int, heard);
        TestGame t;
        startWithCardTwoTicked(t);
        t.settings().sounds = soundsOn;
        // A number of that card, and of no other ticked card.
        int number = 0;
        for (int p = 1; p <= 25 && number == 0; ++p) {
            number = numberAt(t, card, p);
            for (int q = 1; card != 2 && q <= 25; ++q) {
                number = numberAt(t, 2, q) == number ? 0 : number;
            }
        }
        QVERIFY(number > 0);
        t.bridge.chatText = callLine(number);

        runOnePass(t);
        QCOMPARE(t.sounds.count(Sound::NumberOnTickedCard), heard);
        // The same chat in the next pass is no news.
        runOnePass(t);
        QCOMPARE(t.sounds.count(Sound::NumberOnTickedCard), heard);
        QCOMPARE(t.sounds.count(Sound::OneToGo), 0);
    }

    void aTickedCardComingToOneToGoIsHeardOnceInsteadOfTheNumber() {
        TestGame t;
        startWithCardTwoTicked(t);
        t.state().bingoGame = QStringLiteral("1 line");
        // The top row of card 2: three marked, two to go.
        t.mark(2, {1, 6, 11});
        t.bridge.chatText = callLine(numberAt(t, 2, 16));
        runOnePass(t);
        QCOMPARE(t.sounds.played, QList<Sound>{Sound::OneToGo});

        // Still one to go after another of its numbers: only the number is heard.
        t.bridge.chatText += callLine(numberAt(t, 2, 2));
        runOnePass(t);
        QCOMPARE(t.sounds.played, (QList<Sound>{Sound::OneToGo, Sound::NumberOnTickedCard}));
    }

    void aNumberCalledAgainInANewGameIsHeardAgain_data() {
        QTest::addColumn<bool>("hostStartsIt"); // else the player clears all marks
        QTest::newRow("the host's new game") << true;
        QTest::newRow("Clear All Marks - New Game") << false;
    }
    void aNumberCalledAgainInANewGameIsHeardAgain() {
        QFETCH(bool, hostStartsIt);
        TestGame t;
        startWithCardTwoTicked(t);
        const int number = numberAt(t, 2, 1);
        t.bridge.chatText = callLine(number);
        runOnePass(t);
        QCOMPARE(t.sounds.count(Sound::NumberOnTickedCard), 1);

        if (hostStartsIt) {
            t.bridge.chatText += "Sam: STARTING NEW GAME\r\n";
        } else {
            t.game().startNewGame();
        }
        t.bridge.chatText += callLine(number);
        runOnePass(t);
        QCOMPARE(t.sounds.count(Sound::NumberOnTickedCard), 2);
    }

    void oneToGoReachedAfterSoundsComeBackOnIsHeard_data() {
        QTest::addColumn<QList<int>>("markedWhileSilent"); // on card 2, playing "1 line"
        QTest::addColumn<int>("calledPosition");           // then called, with the sounds on
        QTest::addColumn<QList<Sound>>("heard");
        // The top row is positions 1, 6, 11, 16 and 21.
        QTest::newRow("two to go while silent")
            << QList<int>{1, 6, 11} << 16 << QList<Sound>{Sound::OneToGo};
        QTest::newRow("already one to go while silent")
            << QList<int>{1, 6, 11, 16} << 2 << QList<Sound>{Sound::NumberOnTickedCard};
    }
    void oneToGoReachedAfterSoundsComeBackOnIsHeard() {
        QFETCH(QList<int>, markedWhileSilent);
        QFETCH(int, calledPosition);
        QFETCH(QList<Sound>, heard);
        TestGame t;
        startWithCardTwoTicked(t);
        t.state().bingoGame = QStringLiteral("1 line");
        t.game().toggleSounds();
        for (int p : markedWhileSilent) {
            t.mark(2, {p});
        }
        runOnePass(t);
        t.game().toggleSounds();
        QVERIFY(t.settings().sounds);

        t.bridge.chatText = callLine(numberAt(t, 2, calledPosition));
        runOnePass(t);
        QCOMPARE(t.sounds.played, heard);
    }

    void noGameChosenMeansNoOneToGo() {
        TestGame t;
        startWithCardTwoTicked(t);
        t.mark(2, {1, 6, 11});
        t.bridge.chatText = callLine(numberAt(t, 2, 16));
        runOnePass(t);
        QCOMPARE(t.sounds.played, QList<Sound>{Sound::NumberOnTickedCard});
    }

    void aSentClaimIsHeardAndOneNotTakenIsNot_data() {
        QTest::addColumn<bool>("chatTakesIt");
        QTest::addColumn<int>("heard");
        QTest::newRow("taken") << true << 1;
        QTest::newRow("the chat stays busy") << false << 0;
    }
    void aSentClaimIsHeardAndOneNotTakenIsNot() {
        QFETCH(bool, chatTakesIt);
        QFETCH(int, heard);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        if (!chatTakesIt) {
            t.bridge.repeatStatus = QByteArray("6");
        }
        t.game().callBingo();
        QCOMPARE(t.sounds.count(Sound::ClaimSent), heard);
        // Clearing a claim sends nothing and is not heard either.
        t.game().state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
        t.game().callJackpot();
        QCOMPARE(t.sounds.count(Sound::ClaimSent), heard * 2);
    }

    void anAutomaticWinIsHeardAsTheNumberThenAsTheClaim() {
        TestGame t;
        startWithCardTwoTicked(t);
        t.state().bingoGame = QStringLiteral("1 line");
        t.game().switchAutoCallsOn();
        t.mark(2, {1, 6, 11});
        t.bridge.chatText = callLine(numberAt(t, 2, 16)) + callLine(numberAt(t, 2, 21));
        runOnePass(t);
        // Straight from two to go to a win: the number, then the claim.
        QCOMPARE(t.sounds.played, (QList<Sound>{Sound::NumberOnTickedCard, Sound::ClaimSent}));
        QCOMPARE(t.bridge.sent.back().message, QByteArray("*** BINGO ***"));
    }

    void soundsAreOnAtFirstAndTheSwitchIsRemembered() {
        TestGame t;
        t.start();
        QVERIFY(t.settings().sounds);
        const QString path = t.preferencesPath();
        QVERIFY(!QFileInfo::exists(path));
        t.game().toggleSounds();
        QVERIFY(!t.settings().sounds);
        QVERIFY(!readPreferences(path).sounds);

        TestGame next;
        QVERIFY(QFile::copy(path, next.preferencesPath()));
        next.start();
        QVERIFY(!next.settings().sounds);
    }
};

QTEST_GUILESS_MAIN(SoundCuesTest)
#include "test_sound_cues.moc"
