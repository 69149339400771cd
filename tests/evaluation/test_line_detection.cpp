// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/card_positions.h"
#include "support/test_game.h"

#include <QTest>

namespace {
constexpr Colour kStray = 0x00FF00; // a mark in a colour the passes never paint
constexpr Colour kLine = kDefaultLineColour;
constexpr Colour kMarker = kDefaultMarkerColour;

// Selects the card and leaves exactly the given positions marked, in the given colour.
void prepareCard(TestGame& t, int card, const QList<int>& marked, Colour colour = kStray) {
    // By default the marks start in kStray, a colour no pass paints. Any line or marker colour
    // seen afterwards must therefore come from the pass.
    t.board().card(card).selected = true;
    for (int p = 1; p <= 25; ++p) {
        paintCell(t.board().cell(Board::cellAt(card, p)), marked.contains(p) ? colour : kWhite);
    }
}

Colour colourAt(TestGame& t, int card, int position) {
    return t.board().cell(Board::cellAt(card, position)).colour();
}
} // namespace

class LineDetectionTest : public QObject {
    Q_OBJECT
private slots:
    void completeLinesAreCountedAndPainted_data() {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("diagonals");
        QTest::addColumn<QList<int>>("inLineColour");

        const QList<int> row3 = row(3);
        // Adding the second diagonal without 13 keeps the shared centre from appearing twice in
        // the list.
        const QList<int> bothDiagonals = kFirstDiagonal + without(kSecondDiagonal, 13);
        // Rows 1, 2 and 4 and columns 1 and 2 (positions 1–10). Row 3 lacks 13, so it stays
        // incomplete.
        const QList<int> threeRowsTwoColumns{1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                             11, 12, 14, 16, 17, 19, 21, 22, 24};
        // A lone free spot makes no line, yet it is still repainted in marker colour.
        QTest::newRow("only the free spot") << QList<int>{13} << 0 << 0 << 0 << QList<int>{};
        QTest::newRow("all 25 cells") << allPositions() << 5 << 5 << 2 << allPositions();
        QTest::newRow("row 3 with the free spot") << row3 << 0 << 1 << 0 << row3;
        // With 13 unmarked, row 3 is not counted; the free spot is never assumed.
        QTest::newRow("row 3 without the free spot")
            << QList<int>{3, 8, 18, 23} << 0 << 0 << 0 << QList<int>{};
        // Column N (11–15) and both diagonals all pass through the unmarked 13, so none of them is
        // complete.
        QTest::newRow("column N and both diagonals without the free spot")
            << QList<int>{11, 12, 14, 15, 1, 7, 19, 25, 5, 9, 17, 21} << 0 << 0 << 0
            << QList<int>{};
        QTest::newRow("both diagonals share the centre")
            << bothDiagonals << 0 << 0 << 2 << bothDiagonals;
        QTest::newRow("three rows and two columns beside a lone mark")
            << (threeRowsTwoColumns + QList<int>{15}) << 2 << 3 << 0 << threeRowsTwoColumns;
    }

    void completeLinesAreCountedAndPainted() {
        QFETCH(QList<int>, marked);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, diagonals);
        QFETCH(QList<int>, inLineColour);

        TestGame t;
        t.start();
        prepareCard(t, 3, marked);
        t.game().cardChecks().checkCards({});

        QCOMPARE(t.board().card(3).lines.columns, columns);
        QCOMPARE(t.board().card(3).lines.rows, rows);
        QCOMPARE(t.board().card(3).lines.diagonals, diagonals);
        for (int p = 1; p <= 25; ++p) {
            // Unmarked cells end white, cells in a complete line end in line colour, and all other
            // marks end in marker colour.
            const Colour expected =
                !marked.contains(p) ? kWhite : (inLineColour.contains(p) ? kLine : kMarker);
            QVERIFY2(colourAt(t, 3, p) == expected,
                     qPrintable(QStringLiteral("position %1").arg(p)));
        }
    }

    void brokenRowReturnsToMarkerColourOutsideOtherLines() {
        TestGame t;
        t.start();
        // Row 1 (1, 6, 11, 16, 21) and column 1 (1–5) share cell 1; 13 is an extra mark in neither
        // line.
        prepareCard(t, 1, {1, 6, 11, 16, 21, 2, 3, 4, 5, 13});
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.board().card(1).lines.rows, 1);
        QCOMPARE(t.board().card(1).lines.columns, 1);
        QCOMPARE(colourAt(t, 1, 11), kLine);

        // Board cell 16 is card 1's position 16, which lies in row 1 only, so clearing it breaks
        // the row and leaves the column.
        paintCell(t.board().cell(16), kWhite);
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.board().card(1).lines.rows, 0);
        QCOMPARE(t.board().card(1).lines.columns, 1);
        // Cell 1 keeps the line colour because column 1 is still complete, while the rest of the
        // broken row falls back to marker colour.
        QCOMPARE(colourAt(t, 1, 1), kLine); // still in column B
        QCOMPARE(colourAt(t, 1, 6), kMarker);
        QCOMPARE(colourAt(t, 1, 11), kMarker);
        QCOMPARE(colourAt(t, 1, 16), kWhite);
        QCOMPARE(colourAt(t, 1, 21), kMarker);
    }

    void unselectedCardIsNeitherCountedNorRepainted() {
        TestGame t;
        t.start();
        prepareCard(t, 1, {1, 2, 3, 4, 5});
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.board().card(1).lines.columns, 1);

        // Colours painted while the card was selected stay once it is not.
        t.board().card(1).selected = false;
        paintCell(t.board().cell(Board::cellAt(1, 6)), kStray);
        t.game().cardChecks().checkCards({});
        // Counts on a card that is no longer selected are reset to zero. Its colours, the stray
        // mark at 6 included, stay as they were.
        QCOMPARE(t.board().card(1).lines.columns, 0);
        QCOMPARE(t.board().card(1).lines.rows, 0);
        QCOMPARE(t.board().card(1).lines.diagonals, 0);
        QCOMPARE(colourAt(t, 1, 1), kLine);
        QCOMPARE(colourAt(t, 1, 6), kStray);
    }

    void cyanCellsAreRepaintedAtTheNextPass() {
        TestGame t;
        t.start();
        // Cyan cells count as marks. Row 1 turns to line colour, and 5 and 25 turn to marker
        // colour.
        prepareCard(t, 2, {1, 6, 11, 16, 21, 5, 25}, kCyan);
        t.game().cardChecks().checkCards({});
        QCOMPARE(colourAt(t, 2, 1), kLine);
        QCOMPARE(colourAt(t, 2, 21), kLine);
        QCOMPARE(colourAt(t, 2, 5), kMarker);
        QCOMPARE(colourAt(t, 2, 25), kMarker);
    }

    void changedMarkerColourShowsAtTheNextPass() {
        TestGame t;
        t.start();
        t.board().card(1).selected = true;
        t.mark(1, {1, 6, 11, 16, 21, 3});
        t.game().cardChecks().checkCards({});
        // The colour text is read as a decimal number, so "255" gives 0x0000FF. The next pass
        // repaints marks outside any line in that colour.
        t.settings().markerColourText = QStringLiteral("255");
        t.game().cardChecks().checkCards({});
        QCOMPARE(colourAt(t, 1, 3), Colour(0x0000FF));
        // The free spot 13 also takes the new marker colour, while the unmarked 7 stays white.
        QCOMPARE(colourAt(t, 1, 13), Colour(0x0000FF));
        QCOMPARE(colourAt(t, 1, 6), kLine);
        QCOMPARE(colourAt(t, 1, 7), kWhite);
    }

    void colourTextsThatAreNoNumberPaintTheDefaults_data() {
        QTest::addColumn<QString>("markerText");
        QTest::addColumn<QString>("lineText");
        QTest::newRow("words") << QStringLiteral("orange") << QStringLiteral("blue");
        // A negative value, 16777216 (just past 24 bits), trailing text and a hex prefix are all
        // rejected, as are words and empty text.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("-16711680");
        QTest::newRow("beyond 24 bits")
            << QStringLiteral("16777216") << QStringLiteral("99999999999999999999999");
        QTest::newRow("number with trailing text")
            << QStringLiteral("255x") << QStringLiteral("0x00FF00");
    }

    void colourTextsThatAreNoNumberPaintTheDefaults() {
        QFETCH(QString, markerText);
        QFETCH(QString, lineText);
        TestGame t;
        t.start();
        prepareCard(t, 1, {1, 6, 11, 16, 21, 3});
        t.settings().markerColourText = markerText;
        t.settings().lineColourText = lineText;
        t.game().cardChecks().checkCards({});
        // The row is still counted, and the cells take the default line and marker colours.
        QCOMPARE(t.board().card(1).lines.rows, 1);
        QCOMPARE(colourAt(t, 1, 6), kLine);
        QCOMPARE(colourAt(t, 1, 3), kMarker);
    }
};

QTEST_GUILESS_MAIN(LineDetectionTest)
#include "test_line_detection.moc"
