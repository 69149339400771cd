// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/auto_mark.h"
#include "support/test_game.h"

#include <QTest>
#include <utility>

namespace {
const QString kStart = QStringLiteral("Start Auto Mark");
const QString kStop = QStringLiteral("Stop Auto Mark");

void setCaption(TestGame& t, int card, int position, int number) {
    t.board().cell(Board::cellAt(card, position)).number = number;
}
} // namespace

class AutoMarkTest : public QObject {
    Q_OBJECT
private slots:
    void noHostAnywhereStopsAtOnceWithNothingChanged_data() {
        QTest::addColumn<QString>("host");
        QTest::newRow("empty host box") << "";
        QTest::newRow("host box of spaces") << "   ";
    }
    void noHostAnywhereStopsAtOnceWithNothingChanged() {
        QFETCH(QString, host);
        TestGame t;
        t.start();
        t.chat().hostName = host;
        t.bridge.chatText = "Welcome to the bingo hall\r\n" + callLine(7);
        const GameState before = t.state();

        t.game().toggleAutoMark();

        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
        QVERIFY(!t.clock.anyTimerRuns()); // no pause
        QCOMPARE(t.state().called.order(), before.called.order());
        QCOMPARE(t.state().called.count(), before.called.count());
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(t.board().cell(n).colour(), before.board.cell(n).colour());
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QVERIFY(t.board().card(c).registration == before.board.card(c).registration);
        }
    }

    void blankHostBoxIsFilledFromTheChat() {
        TestGame t;
        t.start();
        t.bridge.chatText = "Sam: Your host is Sam\r\n" + callLine(7);
        t.runAutoMarkUntilFetched(2); // the host lookup fetches the chat once more
        QCOMPARE(t.chat().hostName, QStringLiteral("Sam"));
        QVERIFY(t.state().called.contains(7));
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
    }

    // A flag stays when its call leaves the chat; a new game of the host that comes in while
    // auto mark runs ends the old game's flags, and calls before it never count again.
    void earlierFlagsStayUntilTheHostStartsANewGame() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = callLine(7);
        t.runAutoMarkUntilFetched(2, [&t] { t.bridge.chatText = callLine(9); }); // 7 scrolled away
        QVERIFY(t.state().called.contains(7));
        QVERIFY(t.state().called.contains(9));
        QVERIFY(t.ui.notices.isEmpty());

        t.bridge.chatText = callLine(9) + "Sam: STARTING NEW GAME\r\n" + callLine(20);
        t.runAutoMarkUntilFetched(3);
        QVERIFY(!t.state().called.contains(7));
        QVERIFY(!t.state().called.contains(9));
        QVERIFY(t.state().called.contains(20));
        QCOMPARE(t.state().called.count(), 1);
        QCOMPARE(t.libraryChat.text().text(), QString::fromLatin1("\r\n" + callLine(20)));
        QCOMPARE(t.ui.notices, QStringList{Registration::kNewGameNotice});
    }

    // Anyone in the chat could mark a number or cut the host's game.
    void anotherSpeakersLinesNeitherCallNorCut() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = callLine(7) + "Ann: starting new game after this?\r\n" +
                            "Ann: did Sam:  B - 8  come?\r\nBigSam:  B - 9 \r\n";
        t.runAutoMarkUntilFetched(1);
        QCOMPARE(t.state().called.count(), 1);
        QVERIFY(t.state().called.contains(7));
        QVERIFY(t.ui.notices.isEmpty());
    }

    // Any line of the host's with the words in it used to clear the game under way, and the
    // calls before it were never read again. Only a message that opens with the announcement
    // starts a game; leading spaces keep neither a call nor an announcement from being read.
    void onlyTheHostsAnnouncementClearsTheGameUnderWay() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = "Sam: STARTING NEW GAME - game 3 is open for cards.\r\n" + callLine(7) +
                            "   Sam:  B - 8 \r\n";
        t.runAutoMarkUntilFetched(2, [&t] {
            t.bridge.chatText += "Sam: starting new game after this one, stay for it\r\n"
                                 "Sam: Starting New Game soon\r\n"
                                 "Sam: the next STARTING NEW GAME comes at nine\r\n" +
                                 callLine(9);
        });
        QCOMPARE(t.state().called.order(), (QList<int>{7, 8, 9}));
        QVERIFY(t.ui.notices.isEmpty());

        t.bridge.chatText +=
            "  Sam:  STARTING NEW GAME - game 4 is open for cards.\r\n" + callLine(20);
        t.runAutoMarkUntilFetched(1);
        QCOMPARE(t.state().called.order(), (QList<int>{20}));
        QCOMPARE(t.ui.notices, QStringList{Registration::kNewGameNotice});
    }

    // The second game used to be played with the first one's marks and claims: a BINGO claimed
    // from the old calls, and the real one never sent.
    void aNewGameOfTheHostClearsTheLastOneAndTheCycleGoesOn() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.board().card(1).selected = true;
        t.board().card(2).registration = {true, 0};
        const int oldCall = t.board().cellValue(Board::cellAt(1, 1));
        const int newCall = t.board().cellValue(Board::cellAt(1, 2));
        const int markedByHand = Board::cellAt(2, 23); // an O: never a B call
        QList<int> numbers;
        for (int n = 1; n <= Board::kCells; ++n) {
            numbers << t.board().cell(n).number;
        }
        t.bridge.chatText = "Sam: STARTING NEW GAME\r\n" + callLine(oldCall);
        bool paused = false;
        t.runAutoMarkUntilFetched(3, [&] {
            if (std::exchange(paused, true)) {
                return;
            }
            QVERIFY(t.state().called.contains(oldCall));
            paintCell(t.board().cell(markedByHand), t.settings().markerColour());
            t.state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
            t.state().claim(ClaimKind::Jackpot) = ClaimState::Claimed;
            t.board().card(3).lines.rows = 2;
            t.bridge.chatText +=
                "Sam: STARTING NEW GAME - well done, game 2 is open\r\n" + callLine(newCall);
        });

        QCOMPARE(t.bridge.getAllTextCount, 3);
        QCOMPARE(t.ui.notices, QStringList{Registration::kNewGameNotice});
        QVERIFY(!t.state().called.contains(oldCall));
        QVERIFY(t.state().called.contains(newCall));
        QCOMPARE(t.state().called.count(), 1);
        QCOMPARE(t.board().cell(Board::cellAt(1, 1)).colour(), Colour(kWhite));
        QCOMPARE(t.board().cell(Board::cellAt(1, 2)).colour(), t.settings().markerColour());
        QCOMPARE(t.board().cell(markedByHand).colour(), Colour(kWhite));
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Armed);
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Armed);
        QCOMPARE(t.board().card(3).lines.rows, 0);
        // Regression: the ticked card read "# 1 Reg'd 2" in the new game, though the host never
        // had it; the notice offers to register it again.
        QCOMPARE(t.board().card(1).registration, (CardRegistration{}));
        QCOMPARE(t.board().card(2).registration, (CardRegistration{}));
        QVERIFY(t.board().card(1).selected);
        QCOMPARE(t.ui.noticeAction.caption, Registration::kRegisterAgainCaption);
        QCOMPARE(t.chat().hostName, QStringLiteral("Sam"));
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(t.board().cell(n).number, numbers[n - 1]);
        }
    }

    void theHostsNewGameGetsTheTickedCardsRegisteredAgain_data() {
        QTest::addColumn<bool>("optionOn");
        QTest::addColumn<bool>("anyTicked");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("offered"); // the notice's button, if any
        QTest::newRow("by the notice's button")
            << false << true << Registration::kNewGameNotice << Registration::kRegisterAgainCaption;
        QTest::newRow("by the option")
            << true << true << Registration::kNewGameRegisteredAgainNotice << "";
        QTest::newRow("no card ticked") << true << false << Registration::kNewGameNotice << "";
    }

    // The cards of the last game are not the host's in this one: they read "Select Card" again
    // until they are sent again, at once by the option or by a click on the notice's button.
    void theHostsNewGameGetsTheTickedCardsRegisteredAgain() {
        QFETCH(bool, optionOn);
        QFETCH(bool, anyTicked);
        QFETCH(QString, notice);
        QFETCH(QString, offered);
        TestGame t;
        t.start();
        t.settings().registerAgainAtEachNewGame = optionOn;
        t.chat().hostName = QStringLiteral("Sam");
        for (int c : {2, 5}) {
            t.board().card(c).selected = anyTicked;
            t.board().card(c).registration = {true, 4};
        }
        t.bridge.chatText = "Sam: STARTING NEW GAME\r\n" + callLine(7);
        t.runAutoMarkUntilFetched(2, [&] {
            if (!t.bridge.chatText.endsWith(callLine(9))) {
                t.bridge.chatText += "Sam: STARTING NEW GAME\r\n" + callLine(9);
            }
        });
        QCOMPARE(t.ui.notices, QStringList{notice});
        QCOMPARE(t.ui.noticeAction.caption, offered);
        if (t.ui.noticeAction.run) {
            QVERIFY(t.bridge.sent.empty());
            t.ui.noticeAction.run();
        }
        t.finishPauses();

        QCOMPARE(t.bridge.sent.size(), std::size_t(anyTicked ? 2 : 0));
        for (const SentMessage& sent : t.bridge.sent) {
            QVERIFY(sent.message.startsWith("Bingo "));
            QCOMPARE(sent.target, QByteArray("Sam"));
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            const bool again = anyTicked && (c == 2 || c == 5);
            QCOMPARE(t.board().card(c).registration, (CardRegistration{again, 0}));
        }
        QVERIFY(t.ui.messages.empty());
    }

    // Stopping auto mark must not hide that the host moved on meanwhile; the first new game
    // ever read is no news.
    void aNewGameWhileAutoMarkWasStoppedIsNoticedAtTheNextStart() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = "Sam: STARTING NEW GAME\r\n" + callLine(7);
        t.runAutoMarkUntilFetched(1);
        QVERIFY(t.ui.notices.isEmpty());
        QVERIFY(t.state().called.contains(7));

        t.bridge.chatText += "Sam: STARTING NEW GAME\r\n" + callLine(9);
        t.runAutoMarkUntilFetched(2);
        QCOMPARE(t.ui.notices, QStringList{Registration::kNewGameNotice});
        QVERIFY(!t.state().called.contains(7));
        QVERIFY(t.state().called.contains(9));
    }

    void calledNumbersAreMarkedAgainAndOtherMarksLeftAlone() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        const int unmarkedByHand = Board::cellAt(1, 1);
        const int inLineColour = Board::cellAt(4, 1);
        setCaption(t, 1, 1, 7);
        setCaption(t, 4, 1, 7);
        paintCell(t.board().cell(inLineColour), t.settings().lineColour());
        t.bridge.chatText = callLine(7);
        Colour afterFirstPass = kWhite;
        t.runAutoMarkUntilFetched(2, [&] {
            afterFirstPass = t.board().cell(unmarkedByHand).colour();
            t.game().pressCell(unmarkedByHand, MouseButton::Left); // unmarks it
        });

        QCOMPARE(afterFirstPass, t.settings().markerColour());
        QCOMPARE(t.board().cell(unmarkedByHand).colour(), t.settings().markerColour());
        QCOMPARE(t.board().cell(inLineColour).colour(), t.settings().lineColour());
    }

    // Regression: every ticked card with a mark read "# 1 Reg'd 1", registered or not.
    void everyCardIsMarkedButOnlyTickedRegisteredCardsWithMarksAreCounted() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        const int card1[] = {3, 14, 7, 1, 12};
        for (int p = 1; p <= 5; ++p) {
            setCaption(t, 1, p, card1[p - 1]);
        }
        setCaption(t, 3, 2, 14); // an unselected card showing a called number
        for (int p = 1; p <= 5; ++p) {
            setCaption(t, 2, p, 4 + p); // 5..9: none of them called
        }
        t.board().card(1).selected = true;
        t.board().card(2).selected = true;
        t.board().card(4).selected = true;
        for (int c : {1, 2, 3}) {
            t.board().card(c).registration = {true, 0};
        }
        paintCell(t.board().cell(Board::cellAt(2, Board::kFreeSpot)), kWhite);
        t.bridge.chatText = callLine(3) + callLine(14);
        t.runAutoMarkUntilFetched(1);

        for (int n = 1; n <= Board::kCells; ++n) {
            const int value = t.board().cellValue(n);
            const bool expected =
                value == 3 || value == 14 || (Board::isFreeSpot(n) && Board::cardOfCell(n) != 2);
            QCOMPARE(t.board().cell(n).colour(),
                     expected ? t.settings().markerColour() : Colour(kWhite));
        }
        QCOMPARE(t.board().card(1).registration, (CardRegistration{true, 3}));
        QCOMPARE(t.board().card(2).registration, (CardRegistration{true, 0})); // nothing marked
        QVERIFY(t.board().isMarked(Board::cellAt(3, 2)));
        QCOMPARE(t.board().card(3).registration, (CardRegistration{true, 0})); // not ticked
        for (int c = 4; c <= Board::kCards; ++c) {
            QCOMPARE(t.board().card(c).registration, (CardRegistration{})); // never registered
        }
    }

    void calledCountShowsCalledAndLeft_data() {
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<QString>("label");
        QList<int> all;
        for (int n = 1; n <= 75; ++n) {
            all << n;
        }
        QTest::newRow("nothing called") << QList<int>{} << "Called: 0 Left: 75";
        QTest::newRow("one call") << QList<int>{75} << "Called: 1 Left: 74";
        QTest::newRow("1 and 10 to 15 apart")
            << QList<int>{10, 11, 12, 13, 14, 15} << "Called: 6 Left: 69";
        QTest::newRow("all 75") << all << "Called: 75 Left: 0";
    }
    void calledCountShowsCalledAndLeft() {
        QFETCH(QList<int>, calls);
        QFETCH(QString, label);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        for (int n : calls) {
            t.bridge.chatText += callLine(n);
        }
        t.runAutoMarkUntilFetched(1);
        QCOMPARE(calledCountCaption(t.state().called.count()), label);
    }

    void stopClickDuringPauseLetsThePauseRunOutAndStartsNoPass_data() {
        QTest::addColumn<double>("startTime");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("newInterval");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("start on the second") << 43200.0 << 10 << 10 << 1000;
        QTest::newRow("start rounded down") << 43200.3 << 10 << 10 << 700;
        QTest::newRow("start rounded up") << 43200.7 << 10 << 10 << 1300;
        QTest::newRow("pause across midnight") << 86399.8 << 10 << 10 << 1200;
        QTest::newRow("shorter interval chosen in the pause") << 43200.0 << 20 << 5 << 500;
        QTest::newRow("longer interval chosen in the pause") << 43200.0 << 10 << 20 << 2000;
    }
    void stopClickDuringPauseLetsThePauseRunOutAndStartsNoPass() {
        QFETCH(double, startTime);
        QFETCH(int, interval);
        QFETCH(int, newInterval);
        QFETCH(int, pauseMs);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.game().chooseMarkInterval(interval);
        t.clock.setTimeOfDay(startTime);

        t.game().toggleAutoMark();
        const qint64 start = t.clock.steadyMs();
        t.game().chooseMarkInterval(newInterval);
        t.game().toggleAutoMark();
        QCOMPARE(autoMarkCaption(t.state().autoMark, t.state().claimGoingOut), kStart);
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopping);
        while (t.state().autoMark != AutoMarkState::Stopped && t.clock.advanceToNextTimer()) {
        }

        QCOMPARE(t.bridge.getAllTextCount, 1);
        const qint64 paused = t.clock.steadyMs() - start;
        QVERIFY2(qAbs(paused - pauseMs) <= 1, qPrintable(QString::number(paused)));
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
    }

    // The cycle is a pass and a pause on a timer: the click that starts it returns at once, and
    // the passes come one interval apart while the player goes on playing.
    void passesComeOneIntervalApartWhileThePlayerPlays() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = callLine(7);
        t.game().toggleAutoMark();
        QCOMPARE(t.bridge.getAllTextCount, 1);
        QCOMPARE(t.state().autoMark, AutoMarkState::Running);
        QCOMPARE(autoMarkCaption(t.state().autoMark, t.state().claimGoingOut), kStop);

        t.clock.advanceMs(999);
        QCOMPARE(t.bridge.getAllTextCount, 1);
        t.game().pressCell(Board::cellAt(2, 3), MouseButton::Left);
        t.clock.advanceMs(1);
        QCOMPARE(t.bridge.getAllTextCount, 2);
        QVERIFY(t.board().isMarked(Board::cellAt(2, 3)));
        QVERIFY(t.ui.changesShown > 0); // the window draws what a pass changed
        t.clock.advanceMs(3000);
        QCOMPARE(t.bridge.getAllTextCount, 5);
    }

    // A start while a stop is pending runs a pass at once and pauses afresh; stopped again, the
    // cycle ends after that pause, with no pass of the old one left over.
    void aStartWhileAStopIsPendingPassesAtOnceAndStopsAsAnyOther() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = callLine(7);
        t.game().toggleAutoMark();
        t.game().toggleAutoMark(); // stop pending
        t.clock.advanceMs(400);
        t.bridge.chatText += callLine(8);
        t.game().toggleAutoMark();
        QCOMPARE(t.bridge.getAllTextCount, 2);
        QVERIFY(t.state().called.contains(8));
        QCOMPARE(t.state().autoMark, AutoMarkState::Running);
        t.game().toggleAutoMark(); // stops the second one

        t.clock.advanceMs(500); // this pause counts from 12:00:00, rounded down from 00.4
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopping);
        t.clock.advanceMs(100);
        QCOMPARE(t.bridge.getAllTextCount, 2);
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
    }

    void bingoClickDuringPauseSendsAndTheCycleGoesOn() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        QString captionAfterCall;
        bool called = false;
        t.runAutoMarkUntilFetched(2, [&] {
            if (!std::exchange(called, true)) {
                t.game().callBingo();
                captionAfterCall = autoMarkCaption(t.state().autoMark, t.state().claimGoingOut);
            }
        });

        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Sam"));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** BINGO ***"));
        QCOMPARE(captionAfterCall, kStop);
        QCOMPARE(t.bridge.getAllTextCount, 2);
    }

    // A message box of the game holds its timers: a pass due while the player reads one comes
    // once the box is closed, as nothing of the game ran under a box before.
    void aPassDueWhileABoxIsOpenWaitsForTheBox() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.game().toggleAutoMark();
        int fetchesUnderTheBox = -1;
        t.ui.onMessage = [&](const QString&) {
            const int before = t.bridge.getAllTextCount;
            t.clock.advanceMs(3000);
            fetchesUnderTheBox = t.bridge.getAllTextCount - before;
        };
        t.game().editGames(); // a box: "This function is not yet implemented"
        t.ui.onMessage = nullptr;
        QCOMPARE(fetchesUnderTheBox, 0);
        t.clock.advanceMs(100);
        QCOMPARE(t.bridge.getAllTextCount, 2);
    }

    void wonGameIsClaimedOnceAndTheCycleGoesOn() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.game().toggleBingoAutoCall();
        t.state().bingoGame = QStringLiteral("1 line");
        t.board().card(1).selected = true;
        t.board().card(1).registration = {true, 0};
        for (int p = 1; p <= 5; ++p) {
            t.bridge.chatText += callLine(t.board().cellValue(Board::cellAt(1, p)));
        }
        t.runAutoMarkUntilFetched(3);

        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** BINGO ***"));
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Claimed);
        QCOMPARE(t.bridge.getAllTextCount, 3);
        QCOMPARE(t.board().card(1).registration, (CardRegistration{true, 6}));
    }
};

QTEST_GUILESS_MAIN(AutoMarkTest)
#include "test_auto_mark.moc"
