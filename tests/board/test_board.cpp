// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"
#include "support/painted_cell.h"

#include <QTest>

class BoardTest : public QObject {
    Q_OBJECT
private slots:
    // Cells 13, 38 and 188 are free spots, and 12 and 14 sit beside one; only free spots should
    // take the marker.
    void resetCellMarksOnlyFreeSpots_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<Colour>("marker");
        QTest::addColumn<Colour>("expected");
        QTest::newRow("free spot of card 1") << 13 << Colour(0x0080FF) << Colour(0x0080FF);
        QTest::newRow("free spot of card 2") << 38 << Colour(0x0080FF) << Colour(0x0080FF);
        QTest::newRow("cell above a free spot") << 12 << Colour(0x0080FF) << kWhite;
        QTest::newRow("cell below a free spot") << 14 << Colour(0x0080FF) << kWhite;
        QTest::newRow("free spot, changed marker") << 188 << Colour(0xFF0000) << Colour(0xFF0000);
    }
    void resetCellMarksOnlyFreeSpots() {
        QFETCH(int, cell);
        QFETCH(Colour, marker);
        QFETCH(Colour, expected);
        Board board;
        // The cell is first painted green and numbered 7, so the check shows that resetCell
        // replaces the colour and leaves the number alone.
        paintCell(board.cell(cell), 0x00FF00);
        board.cell(cell).number = 7;
        board.resetCell(cell, marker);
        QCOMPARE(board.cell(cell).colour(), expected);
        QCOMPARE(board.cell(cell).number, 7);
    }

    void accessorsRefuseNumbersOffTheBoard() {
        Board board;
        // Cell 0 and cell 201 lie just outside the cells; header 41 and card 9 are likewise out of
        // range, and each must throw.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.cell(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.cell(201));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.headerColour(41));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.card(9));
    }
};

// Runs with a core application and no widgets.
QTEST_GUILESS_MAIN(BoardTest)
#include "test_board.moc"
