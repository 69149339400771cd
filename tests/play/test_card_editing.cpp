// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "play/card_editing.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Writes the five numbers of one column (0 for B .. 4 for O) of a card, top to bottom.
void setColumn(Board& board, int card, int column, const QList<int>& numbers) {
    for (int row = 0; row < 5; ++row) {
        // Card positions run down each column, at 5*column + row + 1. B's top cell is 1 and O's
        // bottom cell is 25, and Board::cellAt turns that position into a board-wide cell number.
        board.cell(Board::cellAt(card, 5 * column + row + 1)).number = numbers.at(row);
    }
}

// Collects the card's 25 numbers in position order, so a whole card can be compared before and
// after an action.
QList<int> numbersOf(const Board& board, int card) {
    QList<int> numbers;
    for (int p = 1; p <= 25; ++p) {
        numbers << board.cell(Board::cellAt(card, p)).number;
    }
    return numbers;
}

// Collects the 25 cell colours in position order. The drag test uses them to show that marks stay
// on their places while the numbers move.
QList<Colour> backgroundsOf(const Board& board, int card) {
    QList<Colour> colours;
    for (int p = 1; p <= 25; ++p) {
        colours << board.cell(Board::cellAt(card, p)).colour();
    }
    return colours;
}

// bHeaderColour and the five headers of a card, placeholder included.
QList<Colour> headerColoursOf(const Board& board, int card) {
    // Card c owns headers 5c-4 to 5c; for card 2 that is headers 6 to 10. Together with the B
    // header this gives six colours.
    QList<Colour> colours{board.bHeaderColour(card)};
    for (int h = 5 * card - 4; h <= 5 * card; ++h) {
        colours << board.headerColour(h);
    }
    return colours;
}

// Builds six copies of one colour, the same length headerColoursOf returns, so a uniformly
// coloured card compares in one step.
QList<Colour> six(Colour c) {
    return QList<Colour>(6, c);
}

void registerCard(Board& board, int card) {
    // Writes the registration straight into the card with a count of 0, without going through the
    // game.
    board.card(card).registration = {true, 0};
}

void select(Game& game, int card) {
    // The flag is set before the click is handled, because checkBoxClicked reads it. The select
    // test clears the flag and clicks again to deselect.
    game.state().board.card(card).selected = true;
    game.checkBoxClicked(card);
}
} // namespace

class CardEditingTest : public QObject {
    Q_OBJECT
private slots:
    void rightClickStepsToTheNextFreeNumberOfTheRange_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("numbers"); // the column, top to bottom
        QTest::addColumn<int>("row");            // the clicked cell, 0 at the top
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("expected");
        // The clicked top cell holds 15. Stepping past the end of B wraps to 1; 1 and 2 are in the
        // column, so the first free number is 3.
        QTest::newRow("B 15 wraps past the 1 and 2 of its column to 3")
            << 1 << 0 << QList<int>{15, 1, 2, 9, 11} << 0 << false << 3;
        // Card 8, column 4, row 4 is position 25. 75 wraps to 61, which none of 62, 63, 64 or 65
        // blocks.
        QTest::newRow("O 75 wraps to 61 on the last cell of the board")
            << 8 << 4 << QList<int>{62, 63, 64, 65, 75} << 4 << false << 61;
        QTest::newRow("G 60 wraps to 46")
            << 3 << 3 << QList<int>{47, 48, 60, 50, 51} << 2 << false << 46;
        QTest::newRow("next number when it is free")
            << 4 << 1 << QList<int>{16, 17, 20, 29, 30} << 2 << false << 21;
        // The 0 in the column is not a number of the range. From 31, the numbers 32, 33 and 34 are
        // taken, leaving 35.
        QTest::newRow("several taken numbers in a row are skipped")
            << 2 << 2 << QList<int>{31, 32, 0, 33, 34} << 0 << false << 35;
        // Row 1 holds 5, and 6 is free. The colour check below shows that the green mark stays on
        // the renumbered cell.
        QTest::newRow("marked cell is renumbered")
            << 5 << 0 << QList<int>{4, 5, 7, 8, 9} << 1 << true << 6;
        // The top N cell holds 70, so the step stays within 61 to 75: 71 is taken further down,
        // giving 72 rather than a number from 16 to 30.
        QTest::newRow("range comes from the number, not the place")
            << 6 << 1 << QList<int>{70, 17, 18, 19, 71} << 0 << false << 72;
    }
    void rightClickStepsToTheNextFreeNumberOfTheRange() {
        QFETCH(int, card);
        QFETCH(int, column);
        QFETCH(QList<int>, numbers);
        QFETCH(int, row);
        QFETCH(bool, marked);
        QFETCH(int, expected);
        TestGame t;
        Game& game = t.start();
        setColumn(t.board(), card, column, numbers);
        const int cell = Board::cellAt(card, 5 * column + row + 1);
        // Green stands for a marked cell. The check below requires that a right click never
        // changes the colour, marked or not.
        const Colour before = marked ? Colour(0x00FF00) : kWhite;
        paintCell(t.board().cell(cell), before);

        game.pressCell(cell, MouseButton::Right);

        QCOMPARE(t.board().cell(cell).number, expected);
        QCOMPARE(t.board().cell(cell).colour(), before);
        // A successful renumbering shows no message box.
        QVERIFY(t.ui.messages.empty());
    }

    void renumberingLooksFiveCellsEitherSide() {
        // A hand-restored card may show a B number in the O column of the card before: the
        // scan reaches it from the top B cell, and only that far.
        TestGame t;
        Game& game = t.start();
        setColumn(t.board(), 2, 0, {15, 4, 5, 6, 7});
        t.board().cell(21).number = 1; // card 1, top O cell
        t.board().cell(20).number = 2; // one further: not looked at
        // Card 2 starts at cell 26, whose 15 wraps to 1. The 1 at cell 21, five cells back, is
        // skipped. The 2 at cell 20 lies outside the scan, so 2 counts as free.
        game.pressCell(26, MouseButton::Right);
        QCOMPARE(t.board().cell(26).number, 2);
    }

    void renumberingIsRefused_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("message");
        // Cell 38 is card 2's position 13, the free spot. On an unregistered card the click is
        // ignored silently; on a registered card every cell, free spot included, gets the warning.
        QTest::newRow("free spot of an unregistered card is ignored") << 38 << false << false;
        QTest::newRow("cell of a registered card") << 27 << true << true;
        QTest::newRow("free spot of a registered card") << 38 << true << true;
    }
    void renumberingIsRefused() {
        QFETCH(int, cell);
        QFETCH(bool, registered);
        QFETCH(bool, message);
        TestGame t;
        Game& game = t.start();
        if (registered) {
            registerCard(t.board(), 2);
        }
        const QList<int> before = numbersOf(t.board(), 2);
        game.pressCell(cell, MouseButton::Right);
        QCOMPARE(numbersOf(t.board(), 2), before);
        // A refusal raises exactly one message box; an ignored click raises none.
        QCOMPARE(t.ui.messages.size(), std::size_t(message ? 1 : 0));
        if (message) {
            // The warning's lines are separated by carriage returns alone, and the text is
            // compared exactly.
            QCOMPARE(t.ui.messages[0].text,
                     QStringLiteral("That card is marked 'Registered'.\r"
                                    "Click 'Options / Clear All Marks - New Game'\r"
                                    "clear the card before changing the numbers."));
            QCOMPARE(t.ui.messages[0].title, kAppTitle);
        }
    }

    void leftClickTogglesTheMark_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<Colour>("before");
        QTest::addColumn<Colour>("after");
        // A white cell takes the marker colour 0x0080FF.
        QTest::newRow("white cell takes the marker colour") << 12 << kWhite << Colour(0x0080FF);
        // Each non-white colour in these rows, whether line colour, cyan or marker, returns the
        // cell to white.
        QTest::newRow("line colour unmarks") << 40 << Colour(0xFF0000) << kWhite;
        QTest::newRow("cyan unmarks") << 107 << kCyan << kWhite;
        // Free spots, here cells 13 and 188 (card 8's position 13), toggle like any other cell.
        QTest::newRow("marked free spot unmarks") << 13 << Colour(0x0080FF) << kWhite;
        QTest::newRow("unmarked free spot marks") << 188 << kWhite << Colour(0x0080FF);
    }
    void leftClickTogglesTheMark() {
        QFETCH(int, cell);
        QFETCH(Colour, before);
        QFETCH(Colour, after);
        TestGame t;
        Game& game = t.start();
        paintCell(t.board().cell(cell), before);
        const int number = t.board().cell(cell).number;
        game.pressCell(cell, MouseButton::Left);
        QCOMPARE(t.board().cell(cell).colour(), after);
        // A left click changes only the colour, never the number.
        QCOMPARE(t.board().cell(cell).number, number);
    }

    void otherButtonsOnACellDoNothing() {
        TestGame t;
        Game& game = t.start();
        const QList<int> before = numbersOf(t.board(), 1);
        // Presses that are neither left nor right leave both the colour and the numbers untouched.
        game.pressCell(12, MouseButton::Other);
        QCOMPARE(t.board().cell(12).colour(), kWhite);
        QCOMPARE(numbersOf(t.board(), 1), before);
    }

    void markOnAnUnregisteredCardWaitsForTheNextEvaluation() {
        TestGame t;
        Game& game = t.start();
        select(game, 1);
        t.mark(1, {1, 6, 11, 16});
        // Positions 1, 6, 11, 16 and 21 form the top row. Card 1 is selected but not registered,
        // so completing the row leaves its cells in the marker colour instead of repainting them.
        game.pressCell(21, MouseButton::Left); // completes the top row
        for (int p : {1, 6, 11, 16, 21}) {
            QCOMPARE(t.board().cell(p).colour(), Colour(0x0080FF));
        }
    }

    void markCompletingARowOnARegisteredCardIsEvaluatedAtOnce() {
        TestGame t;
        Game& game = t.start();
        select(game, 2);
        registerCard(t.board(), 2);
        t.chat().hostName = QStringLiteral("Hostess");
        // With bingo auto call on and a game of "1 row", the completed row on the registered card
        // turns into a claim.
        t.settings().bingoAutoCall.on = true;
        t.state().bingoGame = QStringLiteral("1 row");
        t.mark(2, {2, 7, 12, 17});

        // Position 22 completes the second row, made of positions 2, 7, 12, 17 and 22.
        game.pressCell(Board::cellAt(2, 22), MouseButton::Left);

        for (int p : {2, 7, 12, 17, 22}) {
            QCOMPARE(t.board().cell(Board::cellAt(2, p)).colour(), Colour(0xFF0000));
        }
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Claimed);
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        // The claim is sent exactly once, as the message "*** BINGO ***".
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** BINGO ***"));
    }

    void draggingACardOntoAnotherExchangesNumbersAndSelection() {
        TestGame t;
        Game& game = t.start();
        select(game, 2);
        t.mark(2, {1, 7});
        t.mark(5, {25});
        const QList<int> numbers2 = numbersOf(t.board(), 2);
        const QList<int> numbers5 = numbersOf(t.board(), 5);
        const QList<Colour> marks2 = backgroundsOf(t.board(), 2);
        const QList<Colour> marks5 = backgroundsOf(t.board(), 5);

        game.startDrag(2);
        // Dropping on any cell of card 5, here position 9, targets the whole card.
        game.dropOnCell(Board::cellAt(5, 9));

        QCOMPARE(numbersOf(t.board(), 2), numbers5);
        QCOMPARE(numbersOf(t.board(), 5), numbers2);
        // Marks stay with their places, not with the numbers that moved. The selection moves with
        // the dragged card's numbers, and both registrations stay empty.
        QCOMPARE(backgroundsOf(t.board(), 2), marks2);
        QCOMPARE(backgroundsOf(t.board(), 5), marks5);
        QVERIFY(!t.board().isSelected(2));
        QVERIFY(t.board().isSelected(5));
        QCOMPARE(headerColoursOf(t.board(), 2), six(kGrey));
        QCOMPARE(headerColoursOf(t.board(), 5), six(t.board().selectColour));
        QCOMPARE(t.board().card(2).registration, (CardRegistration{}));
        QCOMPARE(t.board().card(5).registration, (CardRegistration{}));
        QVERIFY(t.ui.messages.empty());
    }

    void dropThatExchangesNothing_data() {
        QTest::addColumn<int>("registeredCard"); // 0: none
        QTest::addColumn<int>("dropCell");
        QTest::addColumn<bool>("message");
        // Cell 110 lies on card 5 and cell 44 on card 2. A registration on either card blocks the
        // exchange with a warning.
        QTest::newRow("onto a registered card") << 5 << 110 << true;
        QTest::newRow("a registered card dragged") << 2 << 110 << true;
        QTest::newRow("onto its own card") << 0 << 44 << false;
        // Registration is tested even when a card is dropped on itself: this row warns, while the
        // unregistered drop onto card 2 stays silent.
        QTest::newRow("onto its own registered card") << 2 << 44 << true;
    }
    void dropThatExchangesNothing() {
        QFETCH(int, registeredCard);
        QFETCH(int, dropCell);
        QFETCH(bool, message);
        TestGame t;
        Game& game = t.start();
        select(game, 2);
        if (registeredCard) {
            registerCard(t.board(), registeredCard);
        }
        const QList<int> numbers2 = numbersOf(t.board(), 2);
        const QList<int> numbers5 = numbersOf(t.board(), 5);

        game.startDrag(2);
        game.dropOnCell(dropCell);

        QCOMPARE(numbersOf(t.board(), 2), numbers2);
        QCOMPARE(numbersOf(t.board(), 5), numbers5);
        // After a refused or empty drop, the selection and the header colours stay on card 2.
        QVERIFY(t.board().isSelected(2));
        QVERIFY(!t.board().isSelected(5));
        QCOMPARE(headerColoursOf(t.board(), 2), six(t.board().selectColour));
        QCOMPARE(headerColoursOf(t.board(), 5), six(kGrey));
        QCOMPARE(t.ui.messages.size(), std::size_t(message ? 1 : 0));
        if (message) {
            QCOMPARE(t.ui.messages[0].text,
                     QStringLiteral("One or both of the cards are marked 'Registered'.\r"
                                    "Click 'Options / Clear All Marks - New Game'\r"
                                    "clear the card before changing the numbers."));
            QCOMPARE(t.ui.messages[0].title, kAppTitle);
        }
    }

    void selectingACardColoursItsHeadersAndFocusesHost() {
        TestGame t;
        Game& game = t.start();
        const int focusBefore = t.ui.focusHostBoxCount;
        select(game, 3);
        // Selecting card 3 colours all six of its headers while card 4 stays grey, and selecting
        // does not register the card.
        QCOMPARE(headerColoursOf(t.board(), 3), six(t.board().selectColour));
        QCOMPARE(headerColoursOf(t.board(), 4), six(kGrey));
        QVERIFY(!t.board().isRegistered(3));
        t.board().card(3).selected = false;
        game.checkBoxClicked(3);
        QCOMPARE(headerColoursOf(t.board(), 3), six(kGrey));
        // Both checkBoxClicked calls, the select and the deselect, move the focus to the host box
        // once each.
        QCOMPARE(t.ui.focusHostBoxCount, focusBefore + 2);
    }
};

QTEST_GUILESS_MAIN(CardEditingTest)
#include "test_card_editing.moc"
