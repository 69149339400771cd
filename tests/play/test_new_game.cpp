// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Caption the auto-mark button must read while the cycle is only Stopping: it already offers to
// start again.
const QString kStart = QStringLiteral("Start Auto Mark");
// Text of the single message box shown when a new game is chosen while the auto-mark cycle still
// runs.
const QString kRefusal = QStringLiteral("Please wait while I stop Auto Mark. Then Click again.");

// A game in full swing: calls flagged, marks in several colours, claims made, cards registered.
void playSomeGame(TestGame& t) {
    // The host name and the chosen game are set so the new game can be shown to keep both.
    t.chat().hostName = QStringLiteral("Sam");
    t.state().bingoGame = QStringLiteral("1 line");
    // These calls must all be gone after an accepted new game, and still in the same order after a
    // refused one.
    for (int n : {3, 17, 44, 60, 75}) {
        t.state().called.add(n);
    }
    t.mark(1, {1, 2, 3, 4, 5});
    t.mark(6, {7, 8});
    paintCell(t.board().cell(Board::cellAt(2, 9)), kCyan);
    // A number on card 7's free spot: a refused new game keeps the 9, an accepted one puts 0 back.
    t.board().cell(Board::cellAt(7, Board::kFreeSpot)).number = 9;
    // Card 8's free spot painted white, so an accepted new game has to repaint it with the marker
    // colour.
    paintCell(t.board().cell(Board::cellAt(8, Board::kFreeSpot)), kWhite);
    t.board().card(1).lines.rows = 1;
    t.board().card(1).lines.columns = 2;
    t.board().card(6).lines.diagonals = 1;
    t.state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
    t.state().claim(ClaimKind::Jackpot) = ClaimState::Claimed;
    for (int c : {1, 6}) {
        t.board().card(c).selected = true;
        // A registration of {true, 5} that a new game must reset to an empty CardRegistration.
        t.board().card(c).registration = {true, 5};
        for (int k = 0; k < 5; ++k) {
            // Five headers per card: card 1 paints headers 1 to 5, card 6 paints 26 to 30 (5 * 5 +
            // 1 to 5 * 5 + 5); a new game keeps these colours.
            t.board().headerColour(5 * (c - 1) + k + 1) = 0x00C0C0;
        }
    }
}
} // namespace

class NewGameTest : public QObject {
    Q_OBJECT
private slots:
    // The cycle is started, and 300 ms later a new game is asked for: the first request is refused
    // and leaves the cycle Stopping, the second goes ahead.
    void refusedWhileTheCycleRunsAndDoneOnceItHasStopped() {
        TestGame t;
        t.start();
        playSomeGame(t);
        // A copy of the whole state, so the refused request can be shown to leave the call order
        // unchanged.
        const GameState before = t.state();
        t.game().toggleAutoMark();
        t.clock.advanceMs(300);
        t.game().startNewGame();
        QCOMPARE(autoMarkCaption(t.state().autoMark, t.state().claimGoingOut), kStart);
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopping);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, kRefusal);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.state().called.order(), before.called.order());
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Claimed);
        QVERIFY(t.board().isMarked(Board::cellAt(1, 1)));
        QCOMPARE(t.board().cell(Board::cellAt(7, Board::kFreeSpot)).number, 9);

        // Chosen again while the cycle finishes its pause, it goes ahead.
        t.game().startNewGame();

        // Still one message: the second request shows no further box.
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QVERIFY(!t.board().isMarked(Board::cellAt(1, 1)));
        QVERIFY(!t.state().called.contains(3));
        // Time enough for the stopping cycle to end; one chat fetch in all shows it made no pass
        // after the stop.
        t.clock.advanceMs(5000);
        QCOMPARE(t.bridge.getAllTextCount, 1); // the stop took effect after one pass
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
    }

    void clearsMarksCountsAndClaimsButKeepsCardsAndSelections() {
        TestGame t;
        t.start();
        playSomeGame(t);
        // "255" is 0xFF, so the marker colour becomes 0x0000FF, the colour every free spot must
        // carry after the new game.
        t.settings().markerColourText = QStringLiteral("255");
        const GameState before = t.state();

        t.game().startNewGame();

        // Cells are numbered 1 to kCells: free spots get the marker colour and number 0, every
        // other cell turns white and keeps its number.
        for (int n = 1; n <= Board::kCells; ++n) {
            const CardCell& cell = t.board().cell(n);
            QCOMPARE(cell.colour(), Board::isFreeSpot(n) ? Colour(0x0000FF) : kWhite);
            QCOMPARE(cell.number, Board::isFreeSpot(n) ? 0 : before.board.cell(n).number);
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(t.board().card(c).registration, (CardRegistration{}));
            QCOMPARE(t.board().card(c).selected, before.board.card(c).selected);
            const LineCounts& lines = t.board().card(c).lines;
            QCOMPARE(lines.rows + lines.columns + lines.diagonals, 0);
        }
        for (int h = 1; h <= Board::kHeaders; ++h) {
            QCOMPARE(t.board().headerColour(h), before.board.headerColour(h));
        }
        // 0 is checked as well as 1 to 75.
        for (int n = 0; n <= 75; ++n) {
            QVERIFY(!t.state().called.contains(n));
        }
        QCOMPARE(t.state().called.count(), 0);
        // Both claims return from Claimed to Armed.
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Armed);
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Armed);
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
        QCOMPARE(t.chat().hostName, QStringLiteral("Sam"));
        QCOMPARE(t.state().bingoGame, QStringLiteral("1 line"));
        // With no cycle running, the new game shows no message at all.
        QVERIFY(t.ui.messages.empty());
    }

    void marksMadeDuringThePauseAreClearedToo() {
        TestGame t;
        t.start();
        t.game().startNewGame();
        // Pressed at once, inside the pause that follows the new game.
        t.game().pressCell(Board::cellAt(3, 4), MouseButton::Left);
        t.game().pressCell(Board::cellAt(5, Board::kFreeSpot), MouseButton::Left);
        QVERIFY(t.board().isMarked(Board::cellAt(3, 4)));
        // After the pause the mark on card 3 is gone, while card 5's free spot shows the marker
        // colour just as after any new game.
        t.clock.advanceMs(1000); // the pause: half a second from 12:00:00

        QVERIFY(!t.board().isMarked(Board::cellAt(3, 4)));
        QCOMPARE(t.board().cell(Board::cellAt(5, Board::kFreeSpot)).colour(),
                 t.settings().markerColour());
    }
};

// Runs the private slots as tests without a GUI application.
QTEST_GUILESS_MAIN(NewGameTest)
#include "test_new_game.moc"
