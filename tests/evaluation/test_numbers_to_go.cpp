// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/game_rules.h"
#include "evaluation/numbers_to_go.h"
#include "support/card_positions.h"
#include "support/test_game.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// The inner square without the free spot; the jackpot counts need only these eight cells.
const QList<int> kInnerRing{7, 8, 9, 12, 14, 17, 18, 19};

// Every game of the bingo list except " None ".
const QStringList kAllGames{"1 line",   "2 line",   "3 line",   "4 line",  "5 line",   "1 row",
                            "1 column", "2 row",    "2 column", "3 row",   "3 column", "4 row",
                            "4 column", "1H 1V 1D", "X game",   "Blackout"};
} // namespace

class NumbersToGoTest : public QObject {
    Q_OBJECT
private slots:
    void bingoGameNeedsTheFewestMarksOfAnyCombination_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("toGo");
        QTest::addColumn<QList<int>>("winning"); // at one to go

        const QList<int> free{13};
        // Four lines run through 13 (row 3, column N and both diagonals), and each needs 4 more
        // marks.
        QTest::newRow("1 line: only the free spot") << "1 line" << free << 4 << QList<int>{};
        // An unmarked free spot is not assumed, so a full line of five is needed.
        QTest::newRow("1 line: free spot unmarked")
            << "1 line" << QList<int>{} << 5 << QList<int>{};
        QTest::newRow("1 line: a row one short")
            << "1 line" << without(row(1), 21) + free << 1 << QList<int>{21};
        // Both lines are one short, so both missing cells are listed as winning.
        QTest::newRow("1 line: two lines one short each")
            << "1 line" << without(row(1), 21) + without(column(1), 5) + free << 1
            << QList<int>{5, 21};
        QTest::newRow("1 line: the unmarked free spot wins it")
            << "1 line" << without(row(3), 13) << 1 << QList<int>{13};
        QTest::newRow("1 line: won") << "1 line" << kSecondDiagonal << 0 << QList<int>{};
        // Row 1 is complete and column 1 lacks only 5. No other line is within one mark, so only 5
        // wins.
        QTest::newRow("2 line: a row and a column one short")
            << "2 line" << row(1) + without(column(1), 5) + free << 1 << QList<int>{5};
        // Row 1, column B and the rising diagonal meet in three different cells, one of them
        // the free spot: 12 cells, 11 of them unmarked.
        QTest::newRow("3 line: from the free spot") << "3 line" << free << 11 << QList<int>{};
        QTest::newRow("3 line: free spot unmarked")
            << "3 line" << QList<int>{} << 12 << QList<int>{};
        QTest::newRow("4 line: four rows")
            << "4 line" << row(1) + row(2) + row(3) + row(4) << 0 << QList<int>{};
        // Any cell of the last row completes a column.
        QTest::newRow("5 line: four rows")
            << "5 line" << row(1) + row(2) + row(3) + row(4) << 1 << QList<int>{5, 10, 15, 20, 25};
        // Row 3 (3, 8, 13, 18, 23) already holds 3 and 13, leaving 8, 18 and 23: three to go.
        QTest::newRow("1 row: a column does not count")
            << "1 row" << column(1) + free << 3 << QList<int>{};
        QTest::newRow("1 row: one short")
            << "1 row" << without(row(2), 12) + free << 1 << QList<int>{12};
        // Column N (11–15) already holds 11 and 13, leaving 12, 14 and 15.
        QTest::newRow("1 column: a row does not count")
            << "1 column" << row(1) + free << 3 << QList<int>{};
        QTest::newRow("2 row: one of two rows short")
            << "2 row" << row(1) + without(row(2), 22) + free << 1 << QList<int>{22};
        // 5 and 10 are both needed, and winning cells are listed only at one to go.
        QTest::newRow("2 column: both short")
            << "2 column" << without(column(1), 5) + without(column(2), 10) << 2 << QList<int>{};
        // Row 3 needs four cells besides 13, and two more rows need five each: 4 + 5 + 5 = 14.
        QTest::newRow("3 row: from the free spot") << "3 row" << free << 14 << QList<int>{};
        QTest::newRow("3 column: from the free spot") << "3 column" << free << 14 << QList<int>{};
        // 4 for row 3, plus 5 for each of three more rows: 19.
        QTest::newRow("4 row: from the free spot") << "4 row" << free << 19 << QList<int>{};
        QTest::newRow("4 column: one short")
            << "4 column" << without(column(1) + column(2) + column(3) + column(4), 20) << 1
            << QList<int>{20};
        QTest::newRow("1H 1V 1D: the diagonal one short")
            << "1H 1V 1D" << row(1) + column(1) + without(kFirstDiagonal, 25) << 1
            << QList<int>{25};
        // Column N holds a cell of each row and the free spot of the diagonal.
        QTest::newRow("1H 1V 1D: two rows and a diagonal still need a column")
            << "1H 1V 1D" << row(1) + row(2) + kFirstDiagonal << 2 << QList<int>{};
        QTest::newRow("X game: the unmarked free spot blocks it")
            << "X game" << without(kFirstDiagonal + kSecondDiagonal, 13) << 1 << QList<int>{13};
        // Each diagonal already has one end from row 1, one from row 5, and 13. That leaves 7 and
        // 19 on one and 9 and 17 on the other: four.
        QTest::newRow("X game: a row does not help")
            << "X game" << row(1) + row(5) + free << 4 << QList<int>{};
        QTest::newRow("Blackout: all but two")
            << "Blackout" << without(without(allPositions(), 2), 24) << 2 << QList<int>{};
        QTest::newRow("Blackout: all but the free spot")
            << "Blackout" << without(allPositions(), 13) << 1 << QList<int>{13};
        QTest::newRow("Blackout: won") << "Blackout" << allPositions() << 0 << QList<int>{};
    }
    void bingoGameNeedsTheFewestMarksOfAnyCombination() {
        QFETCH(QString, game);
        QFETCH(QList<int>, marked);
        QFETCH(int, toGo);
        QFETCH(QList<int>, winning);

        // bits builds the CardPositions mask from a list of positions; positionsOf turns a mask
        // back into a list for comparison.
        const std::optional<ToGo> found = toGoForBingoGame(bits(marked), game);
        QVERIFY(found);
        QCOMPARE(found->count, toGo);
        QCOMPARE(positionsOf(found->winningPositions), winning);
    }

    void textsThatNameNoGameCountNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("list item ' None '") << " None ";
        QTest::newRow("initial ' None'") << " None";
        QTest::newRow("other case '1 LINE'") << "1 LINE";
        QTest::newRow("empty") << "";
    }
    void textsThatNameNoGameCountNothing() {
        QFETCH(QString, text);
        // Both lookups return no value for a text that names no game, and the jackpot lookup is
        // given the bingo texts as well.
        QVERIFY(!toGoForBingoGame(bits({1, 2, 3}), text));
        QVERIFY(!toGoForJackpot(bits({1, 2, 3}), text));
    }

    void bestLineIsTheNearestOfAllTwelve() {
        // The first diagonal lacks 19 and row 2 lacks 2. Each is one short among the twelve lines
        // (five rows, five columns, two diagonals).
        const ToGo best = toGoForAnyLine(bits(without(kFirstDiagonal, 19) + without(row(2), 2)));
        QCOMPARE(best.count, 1);
        QCOMPARE(positionsOf(best.winningPositions), (QList<int>{2, 19}));
        // On an empty card the nearest line needs all five of its cells, free spot included.
        QCOMPARE(toGoForAnyLine(0).count, 5);
    }

    void jackpotPatternNeedsItsUnmarkedCells_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("toGo");
        QTest::addColumn<QList<int>>("winning");

        // With nothing marked only the eight ring cells are needed, so the count is 8, not 9.
        QTest::newRow("inner square: nothing marked")
            << "Inner Square" << QList<int>{} << 8 << QList<int>{};
        QTest::newRow("inner square: the free spot is not needed")
            << "Inner Square" << without(kInnerRing, 19) << 1 << QList<int>{19};
        QTest::newRow("inner square: shown without the free spot")
            << "Inner Square" << kInnerRing << 0 << QList<int>{};
        // 13 is marked but is not part of this pattern; 25 is the missing corner.
        QTest::newRow("four corners: one short")
            << "Four Corners" << QList<int>{1, 5, 21, 13} << 1 << QList<int>{25};
        QTest::newRow("four corners: from the free spot")
            << "Four Corners" << QList<int>{13} << 4 << QList<int>{};
    }
    void jackpotPatternNeedsItsUnmarkedCells() {
        QFETCH(QString, pattern);
        QFETCH(QList<int>, marked);
        QFETCH(int, toGo);
        QFETCH(QList<int>, winning);

        const std::optional<ToGo> found = toGoForJackpot(bits(marked), pattern);
        QVERIFY(found);
        QCOMPARE(found->count, toGo);
        QCOMPARE(positionsOf(found->winningPositions), winning);
    }

    // The counting must agree with the rules that claim: no marks to go exactly when the rules
    // find the game won, and at one to go exactly the cells whose mark makes them find it.
    void agreesWithTheRulesOnRandomCards_data() {
        QTest::addColumn<QString>("game");
        for (const QString& game : kAllGames) {
            QTest::newRow(qPrintable(game)) << game;
        }
        QTest::newRow("Inner Square") << "Inner Square";
        QTest::newRow("Four Corners") << "Four Corners";
    }
    void agreesWithTheRulesOnRandomCards() {
        QFETCH(QString, game);
        const bool jackpot =
            game == QLatin1String("Inner Square") || game == QLatin1String("Four Corners");
        // A bare Board and EvaluationChoices are passed straight to GameRules::evaluate, with no
        // running game.
        Board board;
        board.card(1).selected = true;
        EvaluationChoices choices;
        choices.jackpotAutoCall = true;
        (jackpot ? choices.jackpotGame : choices.bingoGame) = game;
        auto rulesFindWon = [&](CardPositions marked) {
            for (int p = 1; p <= 25; ++p) {
                // Cells 1 to 25 are card 1's positions. Marks are painted cyan, which the
                // evaluation reads as marks.
                paintCell(board.cell(p), marked & positionBit(p) ? kCyan : kWhite);
            }
            const Evaluation found = GameRules::evaluate(board, choices);
            // A jackpot answers through jackpotToClaim, a bingo game through bingoWon.
            return jackpot ? found.jackpotToClaim : found.bingoWon;
        };

        // The fixed seed makes the 300 rounds the same on every run.
        QRandomGenerator random(1234);
        for (int round = 0; round < 300; ++round) {
            // From few marks to nearly all, so every count from 0 to many comes up.
            const int marks = 8 + round % 17;
            // marks runs from 8 to 24: round 0 gives 8, round 16 gives 24, and round 17 starts
            // again at 8.
            CardPositions marked = 0;
            // Draws positions 1 to 25 (the upper bound is exclusive) until enough are set; a
            // repeated draw adds nothing.
            while (std::popcount(marked) < marks) {
                marked |= positionBit(random.bounded(1, 26));
            }
            const ToGo toGo =
                jackpot ? *toGoForJackpot(marked, game) : *toGoForBingoGame(marked, game);
            // The count must be zero exactly when the rules find the game won.
            QCOMPARE(toGo.count == 0, rulesFindWon(marked));
            CardPositions winning = 0;
            // Brute force: collects every unmarked cell whose mark alone makes the rules find a
            // win.
            for (int p = 1; p <= 25; ++p) {
                if (!(marked & positionBit(p)) && rulesFindWon(marked | positionBit(p))) {
                    winning |= positionBit(p);
                }
            }
            // Only for games not yet won.
            if (toGo.count != 0) {
                QCOMPARE(positionsOf(toGo.winningPositions),
                         toGo.count == 1 ? positionsOf(winning) : QList<int>{});
                // Such winning cells must exist exactly when the count is one.
                QCOMPARE(winning != 0, toGo.count == 1);
            }
        }
    }
};

QTEST_GUILESS_MAIN(NumbersToGoTest)
#include "test_numbers_to_go.moc"
