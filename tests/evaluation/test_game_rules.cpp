// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/game_rules.h"
#include "support/card_positions.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Messages the bridge should have sent when a bingo or jackpot is claimed. The tests compare the
// whole list of sent messages against these.
const QByteArray kBingo("*** BINGO ***");
const QByteArray kJackpot("*** JACKPOT ***");
// markOnly paints marked cells in this colour, and the passes read it as a player's mark.
constexpr Colour kMarker = kDefaultMarkerColour;

// Positions run down each column: 1 to 5 form the first column and 21 to 25 the last. These four
// are therefore the corners, and 13 is the free spot in the centre.
const QList<int> kCorners{1, 5, 21, 25};
// The 3×3 block around the free spot, centre included: 7–9, 12–14 and 17–19.
const QList<int> kInnerSquare{7, 8, 9, 12, 13, 14, 17, 18, 19};

// Selects the card and leaves exactly the given positions marked.
void markOnly(TestGame& t, int card, const QList<int>& marked) {
    // The evaluation skips cards that are not selected (see unselectedCardNeverWins), so every
    // prepared card is selected.
    t.board().card(card).selected = true;
    for (int p = 1; p <= 25; ++p) {
        // All 25 positions are repainted. Colours left by an earlier pass, such as cyan or the
        // line colour, cannot linger as marks.
        paintCell(t.board().cell(Board::cellAt(card, p)), marked.contains(p) ? kMarker : kWhite);
    }
}

Colour colourAt(TestGame& t, int card, int position) {
    // Board::cellAt turns a card number and a position from 1 to 25 into the board-wide cell
    // number that Board::cell takes.
    return t.board().cell(Board::cellAt(card, position)).colour();
}

// Counts the card's cyan cells. Cyan is the colour a found jackpot pattern is shown in, so the
// tests use this count to tell which cards showed a pattern.
int cyanCells(TestGame& t, int card) {
    int count = 0;
    for (int p = 1; p <= 25; ++p) {
        count += colourAt(t, card, p) == kCyan ? 1 : 0;
    }
    return count;
}
} // namespace

class GameRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The bingo and jackpot lists both start with " None ", padded on both sides. A fresh game
    // instead holds " None" and "None". The data rows of the exactness tests show that none of
    // these three texts counts as a game.
    void gameListsShowTheirItemsInOrder() {
        TestGame t;
        t.start();
        QCOMPARE(GameRules::bingoGameList(),
                 (QStringList{" None ", "1 column", "1 line", "1 row", "1H 1V 1D", "2 column",
                              "2 line", "2 row", "3 column", "3 line", "3 row", "4 column",
                              "4 line", "4 row", "5 line", "Blackout", "X game"}));
        QCOMPARE(GameRules::jackpotGameList(),
                 (QStringList{" None ", "Inner Square", "Four Corners"}));
        QCOMPARE(t.state().bingoGame, QStringLiteral(" None"));
        QCOMPARE(t.state().jackpotGame, QStringLiteral("None"));
    }

    void bingoGameIsWonExactly_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<bool>("wins");

        // Rows 1, 2 and 4 plus columns 1 and 2 make exactly five lines. Dropping 21, which of
        // these lies only in row 1, leaves four.
        const QList<int> fiveLines = row(1) + row(2) + row(4) + column(1) + column(2);
        QTest::newRow("1 line: a diagonal") << "1 line" << kFirstDiagonal << true;
        // The first diagonal runs 1, 7, 13, 19, 25, so without 25 no line is complete.
        QTest::newRow("1 line: one short") << "1 line" << without(kFirstDiagonal, 25) << false;
        QTest::newRow("2 line: a row and a column") << "2 line" << row(1) + column(1) << true;
        QTest::newRow("2 line: one short") << "2 line" << without(row(1) + column(1), 5) << false;
        QTest::newRow("3 line: row, column, diagonal")
            << "3 line" << row(1) + column(5) + kSecondDiagonal << true;
        // 9 lies only on the second diagonal (5, 9, 13, 17, 21), so removing it leaves two lines.
        QTest::newRow("3 line: one short")
            << "3 line" << without(row(1) + column(5) + kSecondDiagonal, 9) << false;
        QTest::newRow("4 line: two rows, two columns")
            << "4 line" << row(1) + row(2) + column(4) + column(5) << true;
        // Among these four lines, position 1 lies only in row 1, so three lines remain.
        QTest::newRow("4 line: one short")
            << "4 line" << without(row(1) + row(2) + column(4) + column(5), 1) << false;
        QTest::newRow("5 line: three rows, two columns") << "5 line" << fiveLines << true;
        // A full card holds twelve lines. It still wins, so "5 line" means at least five lines,
        // not exactly five.
        QTest::newRow("5 line: five rows") << "5 line" << allPositions() << true;
        QTest::newRow("5 line: one short") << "5 line" << without(fiveLines, 21) << false;
        QTest::newRow("1 row: won") << "1 row" << row(2) << true;
        QTest::newRow("1 row: one short") << "1 row" << without(row(2), 7) << false;
        QTest::newRow("1 row: a column is no row") << "1 row" << column(2) << false;
        QTest::newRow("2 row: won") << "2 row" << row(1) + row(2) << true;
        QTest::newRow("2 row: one short") << "2 row" << without(row(1) + row(2), 22) << false;
        QTest::newRow("3 row: won") << "3 row" << row(1) + row(2) + row(3) << true;
        // Row 3 passes through the free spot 13, and the rules need it marked like any other cell
        // rather than assuming it.
        QTest::newRow("3 row: free spot unmarked")
            << "3 row" << without(row(1) + row(2) + row(3), 13) << false;
        QTest::newRow("4 row: won") << "4 row" << row(1) + row(2) + row(3) + row(4) << true;
        QTest::newRow("4 row: one short")
            << "4 row" << without(row(1) + row(2) + row(3) + row(4), 24) << false;
        QTest::newRow("1 column: won") << "1 column" << column(1) << true;
        QTest::newRow("1 column: one short") << "1 column" << without(column(1), 3) << false;
        QTest::newRow("1 column: a row is no column") << "1 column" << row(1) << false;
        QTest::newRow("2 column: won") << "2 column" << column(1) + column(2) << true;
        QTest::newRow("2 column: one short")
            << "2 column" << without(column(1) + column(2), 10) << false;
        QTest::newRow("3 column: won") << "3 column" << column(1) + column(2) + column(3) << true;
        QTest::newRow("3 column: free spot unmarked")
            << "3 column" << without(column(1) + column(2) + column(3), 13) << false;
        QTest::newRow("4 column: won")
            << "4 column" << column(1) + column(2) + column(3) + column(4) << true;
        QTest::newRow("4 column: one short")
            << "4 column" << without(column(1) + column(2) + column(3) + column(4), 20) << false;
        // Row 3, column 3 and the first diagonal all cross at 13, so 5 + 5 + 5 − 2 = 13 marked
        // cells complete all three lines.
        QTest::newRow("1H 1V 1D: sharing the centre")
            << "1H 1V 1D" << row(3) + column(3) + kFirstDiagonal << true;
        // 19 lies only on the diagonal, so the row and column stay complete but the diagonal does
        // not.
        QTest::newRow("1H 1V 1D: one short")
            << "1H 1V 1D" << without(row(3) + column(3) + kFirstDiagonal, 19) << false;
        QTest::newRow("X game: won") << "X game" << kFirstDiagonal + kSecondDiagonal << true;
        QTest::newRow("X game: free spot unmarked")
            << "X game" << without(kFirstDiagonal + kSecondDiagonal, 13) << false;
        QTest::newRow("Blackout: won") << "Blackout" << allPositions() << true;
        QTest::newRow("Blackout: free spot unmarked")
            << "Blackout" << without(allPositions(), 13) << false;

        // Texts that name no game never win.
        QTest::newRow("list item ' None '") << " None " << allPositions() << false;
        QTest::newRow("initial ' None'") << " None" << allPositions() << false;
        // Matching is exact: case and trailing spaces both make the text miss.
        QTest::newRow("lower case 'none'") << "none" << allPositions() << false;
        QTest::newRow("other case '1 LINE'") << "1 LINE" << allPositions() << false;
        QTest::newRow("trailing space '1 line '") << "1 line " << allPositions() << false;
        QTest::newRow("empty") << "" << allPositions() << false;
    }

    void bingoGameIsWonExactly() {
        QFETCH(QString, game);
        QFETCH(QList<int>, marked);
        QFETCH(bool, wins);

        TestGame t;
        t.start();
        // Bingo auto call must be on for a win to be sent and claimed.
        // wonGameWithoutAutoCallSendsNothing covers the case where it is off.
        t.game().toggleBingoAutoCall();
        t.chat().hostName = QStringLiteral("Kobi");
        t.state().bingoGame = game;
        markOnly(t, 4, marked);
        t.game().cardChecks().checkCards({});

        QCOMPARE(t.bridge.messages(), wins ? QList<QByteArray>{kBingo} : QList<QByteArray>{});
        // A won game moves the bingo claim from Armed to Claimed; a lost one leaves it Armed.
        QCOMPARE(t.state().claim(ClaimKind::Bingo), wins ? ClaimState::Claimed : ClaimState::Armed);
    }

    void twoWinningCardsMakeOneCall() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Kobi"); // claims go to a known host
        t.game().toggleBingoAutoCall();
        t.state().bingoGame = QStringLiteral("1 line");
        // Card 2 wins on a row and card 7 on a column in the same pass, yet only one bingo message
        // goes out.
        markOnly(t, 2, row(1));
        markOnly(t, 7, column(2));
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kBingo});

        // Claimed: later evaluations stay quiet until the button is clicked back.
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kBingo});
    }

    void wonGameWithoutAutoCallSendsNothing() {
        TestGame t;
        t.start();
        t.state().bingoGame = QStringLiteral("1 line");
        markOnly(t, 1, row(1));
        t.game().cardChecks().checkCards({});
        // With auto call off, a won game is neither sent nor claimed.
        QVERIFY(t.bridge.sent.empty());
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Armed);
    }

    void jackpotIsClaimedBeforeBingo() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Kobi"); // claims go to a known host
        // Both bingo and jackpot calls are on here, as both messages follow from one pass.
        t.game().switchAutoCallsOn();
        t.state().bingoGame = QStringLiteral("1 line");
        t.state().jackpotGame = QStringLiteral("Four Corners");
        // Columns 1 and 5 hold all four corners and are themselves two complete lines, so one pass
        // wins both games. The jackpot message comes first.
        markOnly(t, 1, column(1) + column(5));
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.messages(), (QList<QByteArray>{kJackpot, kBingo}));
    }

    void unselectedCardNeverWins() {
        TestGame t;
        t.start();
        t.game().switchAutoCallsOn();
        t.state().bingoGame = QStringLiteral("Blackout");
        t.state().jackpotGame = QStringLiteral("Four Corners");
        // Card 1 is selected but empty. Card 3 holds a blackout and all corners but is deselected
        // before the pass.
        markOnly(t, 1, {});
        markOnly(t, 3, allPositions());
        t.board().card(3).selected = false;
        t.game().cardChecks().checkCards({});
        QVERIFY(t.bridge.sent.empty());
        // The deselected card gets no line counts and no cyan.
        QCOMPARE(t.board().card(3).lines.columns, 0);
        QCOMPARE(cyanCells(t, 3), 0);
    }

    void innerSquareIsFoundWithTheFreeSpotUnmarked() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Kobi"); // claims go to a known host
        t.game().toggleJackpotAutoCall();
        t.state().jackpotGame = QStringLiteral("Inner Square");
        // Only the eight ring cells are marked; the free spot 13 stays white.
        markOnly(t, 2, without(kInnerSquare, 13));
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kJackpot});
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Claimed);
        // All nine cells of the square end cyan, including the unmarked 13, and the other sixteen
        // end white. The cyan follows the pattern's shape, not the marks.
        for (int p = 1; p <= 25; ++p) {
            QCOMPARE(colourAt(t, 2, p), kInnerSquare.contains(p) ? kCyan : kWhite);
        }
    }

    void autoCallPaintsOnlyTheCardThatCalled() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Kobi"); // claims go to a known host
        t.game().toggleJackpotAutoCall();
        t.state().jackpotGame = QStringLiteral("Four Corners");
        // Both cards hold the corners, yet only card 2 is painted cyan and only one jackpot
        // message is sent.
        markOnly(t, 2, kCorners);
        markOnly(t, 5, kCorners);
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kJackpot});
        QCOMPARE(cyanCells(t, 2), 4);
        QCOMPARE(cyanCells(t, 5), 0);

        // Claimed: the next pass finds no pattern and the cyan gives way to the marker colour.
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kJackpot});
        QCOMPARE(cyanCells(t, 2), 0);
        QCOMPARE(colourAt(t, 2, 1), kMarker);
    }

    void withoutAutoCallEveryCardShowsThePatternAndNothingIsSent() {
        TestGame t;
        t.start();
        t.state().jackpotGame = QStringLiteral("Four Corners");
        markOnly(t, 2, kCorners);
        markOnly(t, 5, kCorners);
        // Each pass shows the pattern again on both cards, since with auto call off nothing is
        // claimed and the search keeps running.
        for (int pass = 1; pass <= 2; ++pass) {
            t.game().cardChecks().checkCards({});
            QCOMPARE(cyanCells(t, 2), 4);
            QCOMPARE(cyanCells(t, 5), 4);
        }
        QVERIFY(t.bridge.sent.empty());
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Armed);
    }

    void claimedJackpotIsNotLookedFor() {
        TestGame t;
        t.start();
        t.game().toggleJackpotAutoCall();
        t.state().jackpotGame = QStringLiteral("Four Corners");
        // The jackpot is already Claimed before any pass runs.
        t.state().claim(ClaimKind::Jackpot) = ClaimState::Claimed;
        markOnly(t, 1, kCorners);
        t.game().cardChecks().checkCards({});
        QVERIFY(t.bridge.sent.empty());
        // Since no search runs, card 1's corners keep the marker colour instead of turning cyan.
        QCOMPARE(cyanCells(t, 1), 0);
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Claimed);
    }

    void jackpotTextMustNameThePatternExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        // Only the exact pattern name is found; a different case or a trailing space misses it.
        QTest::newRow("Four Corners") << "Four Corners" << true;
        QTest::newRow("initial None") << "None" << false;
        QTest::newRow("list item ' None '") << " None " << false;
        QTest::newRow("lower case") << "four corners" << false;
        QTest::newRow("trailing space") << "Four Corners " << false;
    }

    void jackpotTextMustNameThePatternExactly() {
        QFETCH(QString, text);
        QFETCH(bool, found);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Kobi"); // claims go to a known host
        t.game().toggleJackpotAutoCall();
        t.state().jackpotGame = text;
        markOnly(t, 1, kCorners);
        t.game().cardChecks().checkCards({});
        // A matching text paints the four corners cyan; any other text paints none.
        QCOMPARE(cyanCells(t, 1), found ? 4 : 0);
        QCOMPARE(t.bridge.messages(), found ? QList<QByteArray>{kJackpot} : QList<QByteArray>{});
    }

    void previewShowsThePatternOnEveryCardAndLeavesTheBoardAlone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("pattern");
        QTest::newRow("Inner Square") << "Inner Square" << kInnerSquare;
        QTest::newRow("Four Corners") << "Four Corners" << kCorners;
        QTest::newRow("' None ' shows nothing") << " None " << QList<int>{};
    }

    void previewShowsThePatternOnEveryCardAndLeavesTheBoardAlone() {
        QFETCH(QString, text);
        QFETCH(QList<int>, pattern);
        TestGame t;
        t.start();
        // Card 1 gets row 1 plus position 2, and one pass paints row 1 in line colour and 2 in
        // marker colour. The card is then deselected, and card 6 gets an unusual colour at 25. The
        // snapshot therefore holds several colours the preview must not disturb.
        markOnly(t, 1, row(1) + QList<int>{2});
        t.game().cardChecks().checkCards({});
        t.board().card(1).selected = false;
        paintCell(t.board().cell(Board::cellAt(6, 25)), 0x123456);
        // Board-wide snapshot of every cell, indexed by cell number minus one.
        std::array<Colour, Board::kCells> before{};
        for (int n = 1; n <= Board::kCells; ++n) {
            before[n - 1] = t.board().cell(n).colour();
        }

        t.state().jackpotGame = text;
        // Choosing a jackpot game starts a preview of its pattern.
        t.game().jackpotGameChosen();

        // The preview is held as a set of positions in shows().preview, apart from the board's
        // cell colours.
        QCOMPARE(positionsOf(t.game().shows().preview), pattern);
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(t.board().cell(n).colour(), before[n - 1]);
        }
        // At 499 ms a real pattern is still shown. For " None " the preview is empty from the
        // start.
        t.clock.advanceMs(499); // half a second from 12:00:00
        QCOMPARE(t.game().shows().preview == 0, pattern.isEmpty());
        // At exactly 500 ms the preview is cleared.
        t.clock.advanceMs(1);
        QCOMPARE(t.game().shows().preview, CardPositions(0));
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(t.board().cell(n).colour(), before[n - 1]);
        }
        QVERIFY(t.bridge.sent.empty());
    }

    // A pick during a preview shows its own pattern in place of the first, for its own half second.
    void aPickDuringAPreviewReplacesIt() {
        TestGame t;
        t.start();
        t.state().jackpotGame = QStringLiteral("Inner Square");
        t.game().jackpotGameChosen();
        // The second pick comes at 700 ms.
        t.clock.advanceMs(700);
        t.state().jackpotGame = QStringLiteral("Four Corners");
        t.game().jackpotGameChosen();
        QCOMPARE(positionsOf(t.game().shows().preview), kCorners);
        // The preview is still shown at 1490 ms and gone at 1510 ms. So it runs until 1500, well
        // past 700 + 500 = 1200.
        t.clock.advanceMs(790); // half a second from 12:00:01, rounded up from 00.7
        QVERIFY(t.game().shows().preview != 0);
        t.clock.advanceMs(20);
        QCOMPARE(t.game().shows().preview, CardPositions(0));
    }

    // The preview put back the colours it found, and so undid a mark the player made under it.
    void aMarkMadeDuringThePreviewIsKept() {
        TestGame t;
        t.start();
        markOnly(t, 2, row(1));
        t.state().jackpotGame = QStringLiteral("Inner Square");
        t.game().jackpotGameChosen();
        // Position 7 of card 3 lies inside the inner square being previewed.
        t.game().pressCell(Board::cellAt(3, 7), MouseButton::Left);
        t.finishPauses();
        // After the pauses, the new mark on card 3 and card 2's earlier mark both remain.
        QVERIFY(t.board().isMarked(Board::cellAt(3, 7)));
        QVERIFY(t.board().isMarked(Board::cellAt(2, 1)));
        // Position 8 is in the previewed square but did not turn into a mark.
        QVERIFY(!t.board().isMarked(Board::cellAt(3, 8)));
    }

    // Regression: an evaluation during the preview took its cyan cells for marks and claimed a
    // jackpot that no card showed.
    void evaluationDuringThePreviewSeesTheBoardsOwnColours() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.game().toggleJackpotAutoCall();
        markOnly(t, 2, row(1));
        t.board().card(2).registration = {true, 0};
        t.state().jackpotGame = QStringLiteral("Inner Square");
        t.game().jackpotGameChosen();
        // Pressing position 25 on card 2 starts an evaluation while the inner square is being
        // shown.
        t.game().pressCell(Board::cellAt(2, 25), MouseButton::Left);
        t.finishPauses();
        // Nothing is sent, because the preview's positions are not read as marks.
        QVERIFY(t.bridge.sent.empty());
        // Position 7 lies in the previewed square but was never marked, so it stays white.
        QCOMPARE(colourAt(t, 2, 7), kWhite);
        QCOMPARE(colourAt(t, 2, 6), Colour(kDefaultLineColour)); // row 1 evaluated, not cyan
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Armed);
    }
};

QTEST_GUILESS_MAIN(GameRulesTest)
#include "test_game_rules.moc"
