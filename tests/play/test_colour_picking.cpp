// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/select_colours.h"
#include "core/app_title.h"
#include "play/colour_picking.h"
#include "support/test_game.h"

#include <QSet>
#include <QTest>

namespace {
// Snapshot of every cell's colour from 1 to kCells, so a test can prove that nothing changed.
QList<Colour> allCells(const Board& board) {
    QList<Colour> colours;
    for (int n = 1; n <= Board::kCells; ++n) {
        colours << board.cell(n).colour();
    }
    return colours;
}

// Snapshot of all letter headers followed by each card's B header, covering every header the
// picking mode can recolour.
QList<Colour> allHeaders(const Board& board) {
    QList<Colour> colours;
    for (int h = 1; h <= Board::kHeaders; ++h) {
        colours << board.headerColour(h);
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        colours << board.bHeaderColour(c);
    }
    return colours;
}

void select(Game& game, int card) {
    game.state().board.card(card).selected = true;
    game.checkBoxClicked(card);
}
} // namespace

class ColourPickingTest : public QObject {
    Q_OBJECT
private slots:
    void markerColoursShowsThePaletteOnTheHeaders() {
        TestGame t;
        Game& game = t.start();
        select(game, 2);
        const Colour bHeader2 = t.board().bHeaderColour(2);

        // The palette replaces the header colours. Card 2 is selected before the mode starts, so
        // the B headers below can be checked against its selection colour.
        game.startColourPicking();

        const Board& board = t.board();
        const QList<Colour> card1{0x000000, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00};
        const QList<Colour> card5{0x000000, 0xFF8080, 0xFF80FF, 0xC0E0FF, 0xFFC0C0};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(board.headerColour(1 + k), card1[k]);
            QCOMPARE(board.headerColour(21 + k), card5[k]);
        }
        // From card 6's N header on the first eleven colours come round again.
        QList<Colour> firstEleven;
        QList<Colour> repeated;
        QSet<Colour> distinct;
        // The first header of each card, 1, 6, 11 and so on, shows black. The others hold 21
        // distinct colours: the first eleven run up to header 27, and the same eleven come again
        // from header 28 on.
        for (int h = 1; h <= Board::kHeaders; ++h) {
            if ((h - 1) % 5 == 0) {
                QCOMPARE(board.headerColour(h), kBlack);
                continue;
            }
            distinct << board.headerColour(h);
            if (firstEleven.size() < 11) {
                firstEleven << board.headerColour(h);
            } else if (h >= 28) {
                repeated << board.headerColour(h);
            }
        }
        QCOMPARE(repeated, firstEleven);
        QCOMPARE(distinct.size(), 21);
        QVERIFY(!distinct.contains(kWhite));
        // B headers are not part of the palette: card 2 keeps its selection colour and card 1
        // stays grey.
        QCOMPARE(board.bHeaderColour(2), bHeader2);
        QCOMPARE(board.bHeaderColour(1), kGrey);

        // Starting the mode shows exactly one instruction box.
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text,
                 QStringLiteral("Right Click a colour on the letters I, N, G or O label to set as "
                                "marker colour.\rShift / Right Click a colour on the letters I, N, "
                                "G or O label to set as line colour.\rLeft Click a colour on the "
                                "letters I, N, G or O label exit."));
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
    }

    void rightClickOutsideTheModeDoesNothing_data() {
        QTest::addColumn<bool>("card1Selected");
        QTest::addColumn<bool>("withModifier");
        QTest::newRow("no card selected") << false << false;
        QTest::newRow("card 1 selected") << true << false;
        QTest::newRow("with a modifier") << false << true;
    }
    void rightClickOutsideTheModeDoesNothing() {
        QFETCH(bool, card1Selected);
        QFETCH(bool, withModifier);
        TestGame t;
        Game& game = t.start();
        if (card1Selected) {
            select(game, 1);
        }
        t.mark(3, {4, 9});
        const QList<Colour> cells = allCells(t.board());
        const QList<Colour> headers = allHeaders(t.board());

        // Header 8 belongs to card 2. Outside the mode, a right click, with or without the
        // modifier and whatever is selected, changes no setting and no colour.
        game.pressHeader(8, MouseButton::Right, withModifier);

        // The defaults are stored as decimal text: 33023 is 0x0080FF and 16711680 is 0xFF0000, the
        // marker and line colours that cells show elsewhere.
        QCOMPARE(t.settings().markerColourText, QStringLiteral("33023"));
        QCOMPARE(t.settings().lineColourText, QStringLiteral("16711680"));
        QCOMPARE(allCells(t.board()), cells);
        QCOMPARE(allHeaders(t.board()), headers);
    }

    void rightClickInTheModePicksAColour_data() {
        QTest::addColumn<int>("header");
        QTest::addColumn<bool>("withModifier");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("line");
        // Before the pick the marker is green 65280 and the line colour red 255.
        QTest::newRow("N of card 1 becomes the marker colour") << 3 << false << "33023"
                                                               << "255";
        QTest::newRow("Shift on I of card 2 becomes the line colour") << 7 << true << "65280"
                                                                      << "16711680";
        // Header 5 holds 0x00FF00, which is 65280, so the marker stays as it was.
        QTest::newRow("the current marker picked again") << 5 << false << "65280"
                                                         << "255";
        // Header 30 pairs with the third of the first eleven colours, header 4, so the pick gives
        // 0x00FFFF, which is 65535.
        QTest::newRow("a repeated palette colour") << 30 << false << "65535"
                                                   << "255";
    }
    void rightClickInTheModePicksAColour() {
        QFETCH(int, header);
        QFETCH(bool, withModifier);
        QFETCH(QString, marker);
        QFETCH(QString, line);
        TestGame t;
        Game& game = t.start();
        t.settings().markerColourText = QStringLiteral("65280");
        t.settings().lineColourText = QStringLiteral("255");
        for (int c = 1; c <= Board::kCards; ++c) {
            // The text 65280 is green 0x00FF00, so the free spots and the marks made below share
            // the old marker colour that the check compares against.
            t.board().resetCell(Board::cellAt(c, Board::kFreeSpot), t.settings().markerColour());
        }
        t.mark(4, {2, 24});
        paintCell(t.board().cell(Board::cellAt(6, 3)), kCyan);
        paintCell(t.board().cell(Board::cellAt(6, 4)), 0x0000FF); // old line colour
        game.startColourPicking();
        const QList<Colour> before = allCells(t.board());

        game.pressHeader(header, MouseButton::Right, withModifier);

        QCOMPARE(t.settings().markerColourText, marker);
        QCOMPARE(t.settings().lineColourText, line);
        for (int n = 1; n <= Board::kCells; ++n) {
            const Colour was = before.at(n - 1);
            // Only cells in the old marker colour follow a new marker. The cyan cell and the loose
            // cell in the old line colour keep their colours, and a line pick leaves every cell
            // here as it was.
            const Colour expected = was == 0x00FF00 ? marker.toUInt() : was;
            QCOMPARE(t.board().cell(n).colour(), expected);
        }
        // Still in the mode: the palette stays on the headers.
        QCOMPARE(t.board().headerColour(2), Colour(0x0000FF));
    }

    void lineColourPickRepaintsCompletedLinesOfSelectedCards() {
        TestGame t;
        Game& game = t.start();
        select(game, 3);
        t.mark(3, {1, 6, 11, 16, 21});
        // Evaluating the cards first makes card 3's top row a completed line, the only kind of
        // cell the line colour pick repaints.
        game.cardChecks().checkCards({});
        game.startColourPicking();

        game.pressHeader(4, MouseButton::Right, true); // card 1's G: 0x00FFFF

        QCOMPARE(t.settings().lineColourText, QStringLiteral("65535"));
        for (int p : {1, 6, 11, 16, 21}) {
            QCOMPARE(t.board().cell(Board::cellAt(3, p)).colour(), Colour(0x00FFFF));
        }
    }

    void leftClickEndsTheModeWithANewSelectionColour() {
        TestGame t;
        Game& game = t.start();
        select(game, 1);
        select(game, 4);
        game.startColourPicking();
        RandomSource expectedDraw = t.random; // the draw is not reseeded
        // Leaving the mode takes the next value from the same random source and turns it into the
        // new selection colour.
        const Colour expected = selectColourFor(expectedDraw.next());

        game.pressHeader(9, MouseButton::Left, false);

        QCOMPARE(t.board().selectColour, expected);
        for (int h = 1; h <= Board::kHeaders; ++h) {
            const int card = Board::cardOfHeader(h);
            // The palette is gone: every header of cards 1 and 4 takes the new colour and every
            // other header goes grey, B headers included.
            QCOMPARE(t.board().headerColour(h), card == 1 || card == 4 ? expected : kGrey);
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(t.board().bHeaderColour(c), c == 1 || c == 4 ? expected : kGrey);
        }

        // Back outside the mode, a right click on header 3 neither picks a marker nor changes the
        // header.
        game.pressHeader(3, MouseButton::Right, false);
        QCOMPARE(t.settings().markerColourText, QStringLiteral("33023"));
        QCOMPARE(t.board().headerColour(3), expected);
    }

    void otherButtonOnAHeaderDoesNothing() {
        TestGame t;
        Game& game = t.start();
        game.startColourPicking();
        const QList<Colour> headers = allHeaders(t.board());
        const Colour selectColour = t.board().selectColour;
        // A press that is neither left nor right changes no header, no selection colour and no
        // marker setting.
        game.pressHeader(3, MouseButton::Other, false);
        QCOMPARE(allHeaders(t.board()), headers);
        QCOMPARE(t.board().selectColour, selectColour);
        QCOMPARE(t.settings().markerColourText, QStringLiteral("33023"));
    }
};

QTEST_GUILESS_MAIN(ColourPickingTest)
#include "test_colour_picking.moc"
