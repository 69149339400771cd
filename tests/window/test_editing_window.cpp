// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// Reads a card's 25 shown numbers in position order, mapping each position to its board cell with
// Board::cellAt.
QStringList shownNumbers(const TestWindow& w, int card) {
    QStringList numbers;
    for (int p = 1; p <= 25; ++p) {
        numbers << w.cellWidget(Board::cellAt(card, p))->text();
    }
    return numbers;
}

// The drawn colours of a card's B header and its four letter headers.
QList<QColor> shownHeaderColours(const TestWindow& w, int card) {
    // For card c the letter headers are 5c - 3 to 5c; header 5c - 4 is the B slot, drawn by
    // bHeaderWidget instead, so card 2 reads B header 2 and headers 7 to 10.
    QList<QColor> colours{background(w.bHeaderWidget(card))};
    for (int h = 5 * card - 3; h <= 5 * card; ++h) {
        colours << background(w.headerWidget(h));
    }
    return colours;
}

// Where a point of one widget lies in another's coordinates.
QPoint mapBetween(const QWidget* from, QPoint point, const QWidget* to) {
    // Going through global coordinates works for widgets with no parent-child link, such as a
    // header and a cell on another card.
    return to->mapFromGlobal(from->mapToGlobal(point));
}

// Which widget receives the synthetic mouse release in the drag tests.
enum class Delivery { ToTarget, ToPressedHeader };
} // namespace

// Registers Delivery with the meta-type system so that QTest can use it as a data column.
Q_DECLARE_METATYPE(Delivery)

class EditingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void draggingCardTwoOntoCardFiveExchangesThem_data() {
        QTest::addColumn<Delivery>("delivery");
        // Under the mouse grab the release reaches the pressed B header; a synthetic release
        // may be sent to the widget under the pointer instead. Both must drop on the cell.
        QTest::newRow("release sent to the pressed B header") << Delivery::ToPressedHeader;
        QTest::newRow("release sent to the cell") << Delivery::ToTarget;
    }
    // Drags card 2's B header onto a cell of card 5: the numbers and the selection swap and the
    // header colours follow the selection, but marks stay where they were.
    void draggingCardTwoOntoCardFiveExchangesThem() {
        QFETCH(Delivery, delivery);
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Card 2 is selected and its position 7 marked beforehand, to see which of these move with
        // the numbers.
        clickCheckBox(w.checkBoxWidget(2));
        QTest::mouseClick(w.cellWidget(Board::cellAt(2, 7)), Qt::LeftButton);
        const QStringList numbers2 = shownNumbers(w, 2);
        const QStringList numbers5 = shownNumbers(w, 5);
        const QColor selected = toQColor(f.board().selectColour);
        const QColor marker = toQColor(0x0080FF);
        QCOMPARE(background(w.cellWidget(Board::cellAt(2, 7))), marker);

        BoardLabel* handle = w.bHeaderWidget(2);
        QWidget* target = w.cellWidget(Board::cellAt(5, 17));
        // Pressing a B header starts the drag at once, with a 32 by 32 pixel override cursor.
        QTest::mousePress(handle, Qt::LeftButton);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->pixmap().size(), QSize(32, 32));
        if (delivery == Delivery::ToPressedHeader) {
            // The release point is the target cell's centre given in the header's coordinates, as
            // a grabbed mouse would report it.
            QTest::mouseRelease(handle, Qt::LeftButton, {},
                                mapBetween(target, target->rect().center(), handle));
        } else {
            QTest::mouseRelease(target, Qt::LeftButton);
        }

        // A finished drag must restore the normal cursor.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(shownNumbers(w, 2), numbers5);
        QCOMPARE(shownNumbers(w, 5), numbers2);
        QVERIFY(!w.checkBoxWidget(2)->isChecked());
        QVERIFY(w.checkBoxWidget(5)->isChecked());
        QCOMPARE(shownHeaderColours(w, 2), QList<QColor>(5, toQColor(kGrey)));
        QCOMPARE(shownHeaderColours(w, 5), QList<QColor>(5, selected));
        // The mark at position 7 stays on card 2, and card 5's position 7 stays white, though the
        // numbers have changed places.
        QCOMPARE(background(w.cellWidget(Board::cellAt(2, 7))), marker);
        QCOMPARE(background(w.cellWidget(Board::cellAt(5, 7))), QColor(Qt::white));
        QVERIFY(w.messages.isEmpty());
    }

    // Each row releases the drag somewhere that is not a card cell; none of them may exchange or
    // deselect anything.
    void releaseAwayFromEveryCellChangesNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Delivery>("delivery");
        QTest::newRow("over a letter header") << "header" << Delivery::ToPressedHeader;
        QTest::newRow("over another B header") << "bheader" << Delivery::ToPressedHeader;
        QTest::newRow("over a button") << "button" << Delivery::ToPressedHeader;
        QTest::newRow("sent to a button") << "button" << Delivery::ToTarget;
        QTest::newRow("over a check box") << "checkbox" << Delivery::ToPressedHeader;
        QTest::newRow("outside the window") << "outside" << Delivery::ToPressedHeader;
    }
    void releaseAwayFromEveryCellChangesNothing() {
        QFETCH(QString, where);
        QFETCH(Delivery, delivery);
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickCheckBox(w.checkBoxWidget(2));
        const QStringList numbers2 = shownNumbers(w, 2);
        const QStringList numbers5 = shownNumbers(w, 5);
        BoardLabel* handle = w.bHeaderWidget(2);
        // A null target means the release is sent to the header at a point far outside the window.
        QWidget* target = nullptr; // outside the window
        if (where == "header") {
            target = w.headerWidget(23);
        } else if (where == "bheader") {
            target = w.bHeaderWidget(5);
        } else if (where == "button") {
            target = w.registerButton();
        } else if (where == "checkbox") {
            target = w.checkBoxWidget(5);
        }

        QTest::mousePress(handle, Qt::LeftButton);
        if (!target) {
            // (-400, -400) from card 2's B header lies beyond the window's left edge, which is 165
            // pixels wide.
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-400, -400));
        } else if (delivery == Delivery::ToPressedHeader) {
            QTest::mouseRelease(handle, Qt::LeftButton, {},
                                mapBetween(target, target->rect().center(), handle));
        } else {
            QTest::mouseRelease(target, Qt::LeftButton);
        }

        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(shownNumbers(w, 2), numbers2);
        QCOMPARE(shownNumbers(w, 5), numbers5);
        QVERIFY(w.checkBoxWidget(2)->isChecked());
        QVERIFY(!w.checkBoxWidget(5)->isChecked());
        QVERIFY(w.messages.isEmpty());
        // The button keeps its text, so a release over it must not have clicked it.
        QCOMPARE(w.registerButton()->text(), QStringLiteral("Register Selected"));

        // The drag is over: a later release over a cell drops nothing.
        QTest::mouseRelease(w.cellWidget(110), Qt::LeftButton);
        QCOMPARE(shownNumbers(w, 5), numbers5);
    }

    // A drop that involves a registered card must change neither card and must show the warning
    // exactly once.
    void dropOnARegisteredCardShowsTheMessageOnce() {
        WindowFixture f;
        TestWindow& w = f.window;
        // Marks card 5 as registered in the model; sync() then brings the window up to date.
        f.board().card(5).registration = {true, 0};
        w.sync();
        const QStringList numbers2 = shownNumbers(w, 2);
        const QStringList numbers5 = shownNumbers(w, 5);
        BoardLabel* handle = w.bHeaderWidget(2);
        // Cell 110 lies on card 5, the registered card, as the expected warning shows.
        QWidget* target = w.cellWidget(110);
        // A right-button press and release also counts as a drag and drop.
        QTest::mousePress(handle, Qt::RightButton);
        QTest::mouseRelease(handle, Qt::RightButton, {},
                            mapBetween(target, target->rect().center(), handle));
        QCOMPARE(shownNumbers(w, 2), numbers2);
        QCOMPARE(shownNumbers(w, 5), numbers5);
        QCOMPARE(w.messages, QStringList{"One or both of the cards are marked 'Registered'.\r"
                                         "Click 'Options / Clear All Marks - New Game'\r"
                                         "clear the card before changing the numbers."});
        QVERIFY(!QApplication::overrideCursor());
    }

    // Left clicks toggle a cell between marked and white, a right click renumbers it, and a middle
    // click changes nothing.
    void cellPressesMarkAndRenumber() {
        WindowFixture f;
        TestWindow& w = f.window;
        BoardLabel* cell = w.cellWidget(12);
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(background(cell), toQColor(0x0080FF));
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(background(cell), QColor(Qt::white));

        // With cell 12 set to 15 and cell 11, above it, set to 1 in the model, a right click makes
        // cell 12 show 2 and leaves it unmarked.
        f.board().cell(12).number = 15;
        f.board().cell(11).number = 1;
        w.sync();
        QTest::mouseClick(cell, Qt::RightButton);
        QCOMPARE(cell->text(), QStringLiteral("2"));
        QCOMPARE(background(cell), QColor(Qt::white));

        QTest::mouseClick(cell, Qt::MiddleButton);
        QCOMPARE(cell->text(), QStringLiteral("2"));
        QCOMPARE(background(cell), QColor(Qt::white));
        QVERIFY(w.messages.isEmpty());
    }

    // Checking a card colours its five headers with the selection colour and unchecking restores
    // grey; the keyboard focus goes back to the host box each time.
    void checkBoxColoursTheHeadersAndGivesHostTheFocus() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QColor selected = toQColor(f.board().selectColour);
        clickCheckBox(w.checkBoxWidget(3));
        QVERIFY(w.checkBoxWidget(3)->isChecked());
        QCOMPARE(shownHeaderColours(w, 3), QList<QColor>(5, selected));
        QCOMPARE(shownHeaderColours(w, 4), QList<QColor>(5, toQColor(kGrey)));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));
        clickCheckBox(w.checkBoxWidget(3));
        QVERIFY(!w.checkBoxWidget(3)->isChecked());
        QCOMPARE(shownHeaderColours(w, 3), QList<QColor>(5, toQColor(kGrey)));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));
    }

    void headerClicksPickColours_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("lineColour");
        // A plain right click picks the marker colour; with Shift, Ctrl or Alt it picks the line
        // colour instead.
        QTest::newRow("right click") << Qt::KeyboardModifiers() << false;
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    }
    void headerClicksPickColours() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, lineColour);
        WindowFixture f;
        TestWindow& w = f.window;
        // Card 1 is selected first, so leaving the mode can be seen by its headers showing the
        // selection colour again.
        clickCheckBox(w.checkBoxWidget(1));
        QTest::mouseClick(w.headerWidget(3), Qt::RightButton);
        QCOMPARE(f.settings().markerColourText, QStringLiteral("33023")); // not in the mode yet

        // The Marker Colours item enters the mode: one explanatory message, and the headers become
        // colour swatches, header 2 blue and header 7 red.
        w.menuAction(QStringLiteral("markerColours"))->trigger();
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(background(w.headerWidget(2)), toQColor(0x0000FF));
        QCOMPARE(background(w.headerWidget(7)), toQColor(0xFF0000));

        QTest::mouseClick(w.headerWidget(2), Qt::RightButton, modifiers);
        // Colours are stored as decimal text: 255 is 0x0000FF from header 2, 16711680 is 0xFF0000,
        // and 33023 is the starting marker colour 0x0080FF.
        QCOMPARE(f.settings().markerColourText, lineColour ? QStringLiteral("33023") : "255");
        QCOMPARE(f.settings().lineColourText, lineColour ? QStringLiteral("255") : "16711680");
        // Cell 63 is card 3's centre (2 × 25 + 13), which shows the marker colour without a mark,
        // so it changes only when the marker colour does.
        QCOMPARE(background(w.cellWidget(63)),
                 lineColour ? toQColor(0x0080FF) : toQColor(0x0000FF));

        // A left click on a header leaves the mode; after it, header 7 is an ordinary header
        // again, and a right click on it stores nothing.
        QTest::mouseClick(w.headerWidget(9), Qt::LeftButton);
        const QColor selected = toQColor(f.board().selectColour);
        QCOMPARE(shownHeaderColours(w, 1), QList<QColor>(5, selected));
        QCOMPARE(shownHeaderColours(w, 2), QList<QColor>(5, toQColor(kGrey)));
        QTest::mouseClick(w.headerWidget(7), Qt::RightButton, modifiers);
        QCOMPARE(f.settings().lineColourText, lineColour ? QStringLiteral("255") : "16711680");
        QCOMPARE(f.settings().markerColourText, lineColour ? QStringLiteral("33023") : "255");
    }

    void menusChangeHeightTitleAndInterval() {
        WindowFixture f;
        TestWindow& w = f.window;
        clickCheckBox(w.checkBoxWidget(1));
        clickCheckBox(w.checkBoxWidget(3));

        // The two-card view shrinks the window to 3360 / 15 = 224 pixels below the menu and drops
        // the selection of the now hidden card 3, while card 1 stays selected.
        w.menuAction(QStringLiteral("showCards1"))->trigger();
        QCOMPARE(w.height() - w.menuBar()->height(), 3360 / 15); // down to card 3's top
        QVERIFY(w.checkBoxWidget(1)->isChecked());
        QVERIFY(!w.checkBoxWidget(3)->isChecked());
        QCOMPARE(shownHeaderColours(w, 3), QList<QColor>(5, toQColor(kGrey)));
        w.menuAction(QStringLiteral("showCards4"))->trigger();
        QCOMPARE(w.height() - w.menuBar()->height(), 8400 / 15);
        QVERIFY(w.checkBoxWidget(1)->isChecked());

        w.menuAction(QStringLiteral("markInterval3"))->trigger();
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(w.menuAction(QStringLiteral("markInterval%1").arg(i))->isChecked(), i == 3);
        }
        // Triggering the checked interval again must leave it checked, and the choice is saved in
        // the settings.
        w.menuAction(QStringLiteral("markInterval3"))->trigger();
        QVERIFY(w.menuAction(QStringLiteral("markInterval3"))->isChecked());
        QCOMPARE(f.settings().markInterval, 3);

        // The typed name is trimmed and gets an apostrophe-s in the title, and the host box is
        // then emptied.
        QTest::keyClicks(w.hostBox(), QStringLiteral("Ann  "));
        w.menuAction(QStringLiteral("windowTitle"))->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("Ann's Card"));
        QCOMPARE(w.hostBox()->text(), QString());

        // Edit Games reports that it is not implemented and About shows under its own title;
        // messages and titles record each box in order.
        w.menuAction(QStringLiteral("editGames"))->trigger();
        w.menuAction(QStringLiteral("about"))->trigger();
        QCOMPARE(w.messages.size(), 2);
        QCOMPARE(w.messages[0], QStringLiteral("This function is not yet implemented"));
        QCOMPARE(w.titles[1], QStringLiteral("About Kobi Lask Bingo Card"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with every _data slot
// feeding rows to its namesake.
QTEST_MAIN(EditingWindowTest)
#include "test_editing_window.moc"
