// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/card_generation.h"
#include "support/test_game.h"

#include <QSet>
#include <QTest>

class CardGenerationTest : public QObject {
    Q_OBJECT
private slots:
    // Each of 300 draws is checked, so that a rare repeat or a number out of range is likely to
    // show up.
    void everyColumnHoldsDifferentNumbersOfItsRange() {
        TestGame t;
        t.start();
        for (int draw = 0; draw < 300; ++draw) {
            t.game().drawNewCards();
            for (int card = 1; card <= Board::kCards; ++card) {
                for (int column = 0; column < 5; ++column) {
                    QSet<int> seen;
                    for (int row = 0; row < 5; ++row) {
                        // Positions run down the columns: p = 5 × column + row + 1, so column 0
                        // holds positions 1 to 5.
                        const int p = 5 * column + row + 1;
                        const int v = t.board().cell(Board::cellAt(card, p)).number;
                        if (p == Board::kFreeSpot) {
                            QCOMPARE(v, 0);
                            continue;
                        }
                        // Column c draws from 15c + 1 to 15c + 15; column 2, for example, from 31
                        // to 45.
                        QVERIFY(v >= 15 * column + 1 && v <= 15 * column + 15);
                        seen.insert(v);
                    }
                    // The set counts distinct numbers, so a repeat shrinks it. The middle column
                    // holds only four, one cell being the free spot.
                    QCOMPARE(seen.size(), column == 2 ? 4 : 5);
                }
            }
        }
    }

    void twoDrawsWithinOneClockTickDiffer() {
        TestGame t;
        t.start();
        QList<int> first;
        t.game().drawNewCards();
        for (int n = 1; n <= Board::kCells; ++n) {
            first << t.board().cell(n).number;
        }
        // The second draw happens at the same clock reading, so the cards cannot differ through
        // the time alone.
        t.game().drawNewCards(); // the fake clock has not moved
        QList<int> second;
        for (int n = 1; n <= Board::kCells; ++n) {
            second << t.board().cell(n).number;
        }
        // All the numbers are compared as one list, so a single differing cell is enough to pass.
        QVERIFY(first != second);
    }

    void newCardsChangesNumbersOnly() {
        TestGame t;
        t.start();
        Board& board = t.board();
        // State of every kind is set up first (paint, selection, registration, header colour,
        // claims and called numbers), so the checks below show that a new draw touches none of it.
        paintCell(board.cell(7), 0x123456);
        board.card(2).selected = true;
        board.card(2).registration = {true, 0};
        board.headerColour(7) = 0xABCDEF;
        t.state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
        t.state().called.add(5);

        t.game().drawNewCards();

        QCOMPARE(board.cell(7).colour(), Colour(0x123456));
        // Cell 13, a free spot, still shows the marker colour after the draw.
        QCOMPARE(board.cell(13).colour(), t.settings().markerColour());
        QVERIFY(board.card(2).selected);
        QVERIFY(board.isRegistered(2));
        QCOMPARE(board.headerColour(7), Colour(0xABCDEF));
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Claimed);
        QVERIFY(t.state().called.contains(5));
    }
};

QTEST_GUILESS_MAIN(CardGenerationTest)
#include "test_card_generation.moc"
