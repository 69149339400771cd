// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board.h"

#include <QTest>

class BoardTest : public QObject {
    Q_OBJECT
private slots:
    void resetCellMarksOnlyFreeSpots_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("markerColour");
        QTest::addColumn<Colour>("expected");
        QTest::newRow("free spot of card 1") << 13 << "33023" << Colour(0x0080FF);
        QTest::newRow("free spot of card 2") << 38 << "33023" << Colour(0x0080FF);
        QTest::newRow("cell above a free spot") << 12 << "33023" << kWhite;
        QTest::newRow("cell below a free spot") << 14 << "33023" << kWhite;
        QTest::newRow("free spot, changed marker") << 188 << "16711680" << Colour(0xFF0000);
        QTest::newRow("free spot, marker not a number") << 13 << "orange" << Colour(0x0080FF);
        QTest::newRow("free spot, marker out of range") << 63 << "99999999999" << Colour(0x0080FF);
    }
    void resetCellMarksOnlyFreeSpots() {
        QFETCH(int, cell);
        QFETCH(QString, markerColour);
        QFETCH(Colour, expected);
        Board board;
        board.cell(cell).background = 0x00FF00;
        board.cell(cell).caption = QStringLiteral("7");
        board.resetCell(cell, markerColour);
        QCOMPARE(board.cell(cell).background, expected);
        QCOMPARE(board.cell(cell).caption, QStringLiteral("7"));
    }

    void registrationIsReadFromTheCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("registered");
        QTest::newRow("fresh") << "Select Card 3" << false;
        QTest::newRow("registered") << "# 3 Reg'd" << true;
        QTest::newRow("registered with count") << "# 3 Reg'd 12" << true;
        QTest::newRow("lower case select") << "select Card 3" << true;
        QTest::newRow("just Select") << "Select" << false;
        QTest::newRow("empty") << "" << true;
    }
    void registrationIsReadFromTheCaption() {
        QFETCH(QString, caption);
        QFETCH(bool, registered);
        Board board;
        board.checkBox(3).caption = caption;
        board.checkBox(3).checked = true;
        QCOMPARE(board.isRegistered(3), registered);
    }

    void accessorsRefuseNumbersOffTheBoard() {
        Board board;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.cell(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.cell(201));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.header(41));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.checkBox(9));
    }
};

QTEST_GUILESS_MAIN(BoardTest)
#include "test_board.moc"
