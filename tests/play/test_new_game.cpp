#include "support/test_game.h"

#include <QTest>

namespace {
const QString kStart = QStringLiteral("Start Auto Mark");
const QString kRefusal = QStringLiteral("Please wait while I stop Auto Mark. Then Click again.");

// A game in full swing: calls flagged, marks in several colours, claims made, cards registered.
void playSomeGame(TestGame& t) {
    Model& m = t.model();
    m.Host = QStringLiteral("Sam");
    m.Bingo_Game = QStringLiteral("1 line");
    for (int n : {3, 17, 44, 60, 75}) {
        m.Called(n) = true;
    }
    m.Num_Called = QStringLiteral("Called: 5 Left: 70");
    t.mark(1, {1, 2, 3, 4, 5});
    t.mark(6, {7, 8});
    m.board.Card_Value(Board::cellAt(2, 9)).background = kCyan;
    m.board.Card_Value(Board::cellAt(7, Board::kFreeSpot)).caption = QStringLiteral("9");
    m.board.Card_Value(Board::cellAt(8, Board::kFreeSpot)).background = kWhite;
    m.RowLines(1) = 1;
    m.ColumnLines(1) = 2;
    m.DiagonalLines(6) = 1;
    m.Call_Bingo = QStringLiteral("Clear Auto Bingo Call");
    m.Call_Jackpot = QStringLiteral("Clear Auto Jackpot Call");
    for (int c : {1, 6}) {
        m.board.Card_Select(c).checked = true;
        m.board.Card_Select(c).caption = QStringLiteral("# %1 Reg'd 5").arg(c);
        for (int k = 0; k < 5; ++k) {
            m.board.Card_Label(5 * (c - 1) + k + 1).background = 0x00C0C0;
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
            t.game().ClearMarks_Click();
            captionWhenRefused = t.model().Auto_Mark;
            messagesWhenRefused = t.ui.messages.size();
        });

        t.game().Auto_Mark_Click();

        QCOMPARE(captionWhenRefused, kStart);
        QCOMPARE(messagesWhenRefused, std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, kRefusal);
        QCOMPARE(t.ui.messages[0].title, ChatLink::AppTitle);
        QCOMPARE(t.bridge.getAllTextCount, 1); // the stop took effect after one pass
        Model& m = t.model();
        QCOMPARE(m.calledFlags(), before.calledFlags());
        QCOMPARE(m.Call_Bingo, before.Call_Bingo);
        QVERIFY(m.board.isMarked(Board::cellAt(1, 1)));
        QCOMPARE(m.board.Card_Value(Board::cellAt(7, Board::kFreeSpot)).caption,
                 QStringLiteral("9"));

        t.game().ClearMarks_Click();

        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QVERIFY(!t.model().board.isMarked(Board::cellAt(1, 1)));
        QVERIFY(!t.model().Called(3));
    }

    void clearsMarksCountsAndClaimsButKeepsCardsAndSelections() {
        TestGame t;
        t.start();
        playSomeGame(t);
        Model& m = t.model();
        m.MarkerColour = QStringLiteral("255");
        const Model before = m;

        t.game().ClearMarks_Click();

        for (int n = 1; n <= Board::kCells; ++n) {
            const CellControl& cell = m.board.Card_Value(n);
            QCOMPARE(cell.background, Board::isFreeSpot(n) ? Colour(0x0000FF) : kWhite);
            QCOMPARE(cell.caption,
                     Board::isFreeSpot(n) ? QString() : before.board.Card_Value(n).caption);
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(m.board.Card_Select(c).caption, QStringLiteral("Select Card %1").arg(c));
            QCOMPARE(m.board.Card_Select(c).checked, before.board.Card_Select(c).checked);
            QCOMPARE(m.RowLines(c) + m.ColumnLines(c) + m.DiagonalLines(c), 0);
        }
        for (int h = 1; h <= Board::kHeaders; ++h) {
            QCOMPARE(m.board.Card_Label(h).background, before.board.Card_Label(h).background);
        }
        for (int n = 0; n <= 75; ++n) {
            QVERIFY(!m.Called(n));
        }
        QCOMPARE(m.Num_Called, QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(m.Call_Bingo, QStringLiteral("BINGO!!"));
        QCOMPARE(m.Call_Jackpot, QStringLiteral("JACKPOT!!"));
        QCOMPARE(m.Auto_Mark, kStart);
        QCOMPARE(m.Host, QStringLiteral("Sam"));
        QCOMPARE(m.Bingo_Game, QStringLiteral("1 line"));
        QVERIFY(t.ui.messages.empty());
    }

    void marksMadeDuringThePauseAreClearedToo() {
        TestGame t;
        t.start();
        Model& m = t.model();
        t.ui.duringNextWait([&] {
            t.mark(3, {4});
            m.board.Card_Value(Board::cellAt(5, Board::kFreeSpot)).background = kWhite;
        });

        t.game().ClearMarks_Click();

        QVERIFY(t.ui.pumpCount > 0);
        QVERIFY(!m.board.isMarked(Board::cellAt(3, 4)));
        QCOMPARE(m.board.Card_Value(Board::cellAt(5, Board::kFreeSpot)).background,
                 m.markerColour());
    }
};

QTEST_GUILESS_MAIN(NewGameTest)
#include "test_new_game.moc"
