// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_game.h"

#include <QTest>

namespace {
const QString kStart = QStringLiteral("Start Auto Mark");
const QString kRefusal = QStringLiteral("Please wait while I stop Auto Mark. Then Click again.");

// A game in full swing: calls flagged, marks in several colours, claims made, cards registered.
void playSomeGame(TestGame& t) {
    Model& m = t.model();
    m.hostName = QStringLiteral("Sam");
    m.bingoGame = QStringLiteral("1 line");
    for (int n : {3, 17, 44, 60, 75}) {
        m.called(n) = true;
    }
    m.calledCountCaption = QStringLiteral("Called: 5 Left: 70");
    t.mark(1, {1, 2, 3, 4, 5});
    t.mark(6, {7, 8});
    m.board.cell(Board::cellAt(2, 9)).background = kCyan;
    m.board.cell(Board::cellAt(7, Board::kFreeSpot)).caption = QStringLiteral("9");
    m.board.cell(Board::cellAt(8, Board::kFreeSpot)).background = kWhite;
    m.completeRows(1) = 1;
    m.completeColumns(1) = 2;
    m.completeDiagonals(6) = 1;
    m.bingoButtonCaption = QStringLiteral("Clear Auto Bingo Call");
    m.jackpotButtonCaption = QStringLiteral("Clear Auto Jackpot Call");
    for (int c : {1, 6}) {
        m.board.checkBox(c).checked = true;
        m.board.checkBox(c).caption = QStringLiteral("# %1 Reg'd 5").arg(c);
        for (int k = 0; k < 5; ++k) {
            m.board.header(5 * (c - 1) + k + 1).background = 0x00C0C0;
        }
    }
}
} // namespace

class NewGameTest : public QObject {
    Q_OBJECT
private slots:
    void refusedWhileTheCycleRunsAndDoneOnceItHasStopped() {
        TestGame t;
        t.start();
        playSomeGame(t);
        Model before = t.model();
        QString captionWhenRefused;
        std::size_t messagesWhenRefused = 0;
        t.ui.duringNextWait([&] {
            t.game().startNewGame();
            captionWhenRefused = t.model().autoMarkCaption;
            messagesWhenRefused = t.ui.messages.size();
        });

        t.game().toggleAutoMark();

        QCOMPARE(captionWhenRefused, kStart);
        QCOMPARE(messagesWhenRefused, std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, kRefusal);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.bridge.getAllTextCount, 1); // the stop took effect after one pass
        Model& m = t.model();
        QCOMPARE(m.calledFlags(), before.calledFlags());
        QCOMPARE(m.bingoButtonCaption, before.bingoButtonCaption);
        QVERIFY(m.board.isMarked(Board::cellAt(1, 1)));
        QCOMPARE(m.board.cell(Board::cellAt(7, Board::kFreeSpot)).caption, QStringLiteral("9"));

        t.game().startNewGame();

        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QVERIFY(!t.model().board.isMarked(Board::cellAt(1, 1)));
        QVERIFY(!t.model().called(3));
    }

    void clearsMarksCountsAndClaimsButKeepsCardsAndSelections() {
        TestGame t;
        t.start();
        playSomeGame(t);
        Model& m = t.model();
        m.markerColourText = QStringLiteral("255");
        const Model before = m;

        t.game().startNewGame();

        for (int n = 1; n <= Board::kCells; ++n) {
            const CardCell& cell = m.board.cell(n);
            QCOMPARE(cell.background, Board::isFreeSpot(n) ? Colour(0x0000FF) : kWhite);
            QCOMPARE(cell.caption, Board::isFreeSpot(n) ? QString() : before.board.cell(n).caption);
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(m.board.checkBox(c).caption, QStringLiteral("Select Card %1").arg(c));
            QCOMPARE(m.board.checkBox(c).checked, before.board.checkBox(c).checked);
            QCOMPARE(m.completeRows(c) + m.completeColumns(c) + m.completeDiagonals(c), 0);
        }
        for (int h = 1; h <= Board::kHeaders; ++h) {
            QCOMPARE(m.board.header(h).background, before.board.header(h).background);
        }
        for (int n = 0; n <= 75; ++n) {
            QVERIFY(!m.called(n));
        }
        QCOMPARE(m.calledCountCaption, QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(m.bingoButtonCaption, QStringLiteral("BINGO!!"));
        QCOMPARE(m.jackpotButtonCaption, QStringLiteral("JACKPOT!!"));
        QCOMPARE(m.autoMarkCaption, kStart);
        QCOMPARE(m.hostName, QStringLiteral("Sam"));
        QCOMPARE(m.bingoGame, QStringLiteral("1 line"));
        QVERIFY(t.ui.messages.empty());
    }

    void marksMadeDuringThePauseAreClearedToo() {
        TestGame t;
        t.start();
        Model& m = t.model();
        t.ui.duringNextWait([&] {
            t.mark(3, {4});
            m.board.cell(Board::cellAt(5, Board::kFreeSpot)).background = kWhite;
        });

        t.game().startNewGame();

        QVERIFY(t.ui.pumpCount > 0);
        QVERIFY(!m.board.isMarked(Board::cellAt(3, 4)));
        QCOMPARE(m.board.cell(Board::cellAt(5, Board::kFreeSpot)).background, m.markerColour());
    }
};

QTEST_GUILESS_MAIN(NewGameTest)
#include "test_new_game.moc"
