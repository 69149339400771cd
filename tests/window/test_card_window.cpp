// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/select_colours.h"
#include "storage/settings_file.h"
#include "support/files.h"
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Tests of the card window's start-up state, menus, layout and tear-down, each building its own
// window so no state carries from one test to the next.
class CardWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the window as it first appears: fixed size, on top, no close button, the start-up
    // contents of cells, headers, buttons and menus, and the focus in the host box.
    void opensInTheStartUpState() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kobi Lask Bingo"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Sizes are the stored units divided by 15: 2480 / 15 gives a width of 165 pixels, and
        // 8400 / 15 gives a card area 560 pixels tall below the menu bar.
        QCOMPARE(w.width(), 2480 / 15);
        QCOMPARE(w.height() - w.menuBar()->height(), 8400 / 15); // eight cards and a margin

        // Cells are 17 pixels square but step by 16, so neighbours share a border line; cell 25,
        // fifth column and fifth row of card 1, lies at 4 × 16 = 64 across and 16 + 64 = 80 down,
        // below the 16-pixel header row.
        QCOMPARE(w.cellWidget(1)->geometry(), QRect(0, 16, 17, 17));
        QCOMPARE(w.cellWidget(25)->geometry(), QRect(64, 80, 17, 17));
        // Cell 13 is card 1's centre: it shows no number and starts in the marker colour, while an
        // ordinary cell such as 12 is black on white.
        QCOMPARE(w.cellWidget(13)->text(), QString());
        QCOMPARE(background(w.cellWidget(13)), toQColor(0x0080FF));
        QCOMPARE(background(w.cellWidget(12)), QColor(Qt::white));
        QCOMPARE(w.cellWidget(12)->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Every shown header carries the letter of its place, "BINGO"[(h - 1) % 5], so header 4
        // reads G.
        for (int h = 1; h <= Board::kHeaders; ++h) {
            if (const BoardLabel* header = w.headerWidget(h)) { // the placeholders are never shown
                QCOMPARE(header->text(), QString(QStringLiteral("BINGO").at((h - 1) % 5)));
                QCOMPARE(background(header), toQColor(kGrey));
                QCOMPARE(header->toolTip(), QStringLiteral("You may drag the 'B' to another card "
                                                           "to change card order"));
            }
        }
        QCOMPARE(w.headerWidget(4)->text(), QStringLiteral("G"));
        // Each card's B is a separate drag handle with an up-arrow cursor and no tooltip; the
        // other letters carry the tooltip that points the user to it.
        QCOMPARE(w.bHeaderWidget(3)->text(), QStringLiteral("B"));
        QCOMPARE(w.bHeaderWidget(3)->toolTip(), QString());
        QCOMPARE(w.bHeaderWidget(3)->cursor().shape(), Qt::UpArrowCursor);
        QCOMPARE(w.checkBoxWidget(8)->text(), QStringLiteral("Select Card 8"));
        QVERIFY(!w.checkBoxWidget(8)->isChecked());
        // Card 8's holder sits in the right column at x 84; its top, 448, is the 224 pixels down
        // to card 3's top plus two more rows of 112.
        QCOMPARE(w.checkBoxWidget(8)->parentWidget()->geometry(), QRect(84, 448, 82, 115));

        QCOMPARE(w.hostButton()->text(), QStringLiteral("Host"));
        // Host button, host box and BINGO button share the right-hand column at x 84, beside cards
        // 1 and 2.
        QCOMPARE(w.hostButton()->geometry(), QRect(84, 2, 81, 16));
        QCOMPARE(w.hostButton()->toolTip(), QStringLiteral("Click to refresh host name"));
        QCOMPARE(w.hostBox()->geometry(), QRect(84, 18, 81, 19));
        QCOMPARE(w.hostBox()->text(), QString());
        QCOMPARE(w.bingoGameBox()->currentText(), QStringLiteral(" None"));
        QCOMPARE(w.jackpotGameBox()->currentText(), QStringLiteral("None"));
        QCOMPARE(w.calledCountLabel()->text(), QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(w.registerButton()->text(), QStringLiteral("Register Selected"));
        QCOMPARE(w.autoMarkButton()->text(), QStringLiteral("Start Auto Mark"));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("BINGO!!"));
        QCOMPARE(w.bingoButton()->geometry(), QRect(84, 165, 81, 27));
        QVERIFY(w.bingoButton()->font().bold());
        QCOMPARE(w.jackpotButton()->text(), QStringLiteral("JACKPOT!!"));

        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));
        // The twenty mark-interval items act as one group, with only item 10 checked at start.
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(w.menuAction(QStringLiteral("markInterval%1").arg(i))->isChecked(), i == 10);
        }
        QCOMPARE(w.menuAction(QStringLiteral("markInterval10"))->text(),
                 QStringLiteral("10   DEFAULT (recommended)"));
        QCOMPARE(w.menuAction(QStringLiteral("bingoAutoCall"))->text(),
                 QStringLiteral("Bingo Auto Call OFF"));
        QCOMPARE(w.menuAction(QStringLiteral("restoreCard5"))->text(), QStringLiteral("card 5"));
        // Number-of-cards item 1 stands for the two-card view, so its text is a padded "2".
        QCOMPARE(w.menuAction(QStringLiteral("showCards1"))->text(), QStringLiteral("        2"));
        // The selection colour is taken from kSelectColours, so only its membership can be
        // checked.
        QVERIFY(std::find(kSelectColours.begin(), kSelectColours.end(), f.board().selectColour) !=
                kSelectColours.end());
    }

    // New Cards must change at least one of four cells spread over different cards, and each cell
    // must again show its number from the board model.
    void newCardsFromTheMenuDrawsFreshNumbers() {
        WindowFixture f;
        const QString before = f.window.cellWidget(1)->text() + f.window.cellWidget(30)->text() +
                               f.window.cellWidget(77)->text() + f.window.cellWidget(199)->text();
        f.window.menuAction(QStringLiteral("newCards"))->trigger();
        const QString after = f.window.cellWidget(1)->text() + f.window.cellWidget(30)->text() +
                              f.window.cellWidget(77)->text() + f.window.cellWidget(199)->text();
        QVERIFY(before != after);
        // Ties the shown text to the model, not only to a change.
        QCOMPARE(f.window.cellWidget(1)->text(), QString::number(f.board().cell(1).number));
    }

    // The Exit item must hide the window and set the ended flag.
    void exitFromTheMenuRunsTheClosingSequence() {
        WindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.menuAction(QStringLiteral("exit"))->trigger();
        QVERIFY(!f.window.isVisible());
        QVERIFY(f.window.ended);
    }

    // The chosen cards show whole, whatever frame the window manager puts around the window,
    // and no stored height can leave the window too small for them or its menu (it cut off the
    // two-card view's bottom before).
    void chosenCardsShowWhole_data() {
        QTest::addColumn<QByteArray>("storedHeight"); // settings file line 3; null: no file
        QTest::addColumn<int>("menuItem");            // Number of Cards to Display; 0: none
        QTest::addColumn<int>("cards");

        // Rows for menu items 1 to 4 start with no settings file and expect 2, 4, 6 and 8 cards.
        for (int i = 1; i <= 4; ++i) {
            QTest::addRow("%d cards from the menu", 2 * i) << QByteArray() << i << 2 * i;
        }
        QTest::newRow("no settings file") << QByteArray() << 0 << 8;
        // Each stored height picks the largest view it fits: 4000 gives two cards and 9100 all
        // eight; 7000 lies between the 5700 and 7370 rows and gets four; heights of 300, zero or
        // below still get two.
        QTest::newRow("stored 4000") << QByteArray("4000") << 0 << 2;
        QTest::newRow("stored 5700") << QByteArray("5700") << 0 << 4;
        QTest::newRow("stored 7370") << QByteArray("7370") << 0 << 6;
        QTest::newRow("stored 9100") << QByteArray("9100") << 0 << 8;
        QTest::newRow("stored between two views") << QByteArray("7000") << 0 << 4;
        // A height beyond the screen still gives eight cards, and the test below checks that the
        // window fits on the screen.
        QTest::newRow("stored taller than the screen") << QByteArray("90000") << 0 << 8;
        QTest::newRow("stored tiny") << QByteArray("300") << 0 << 2;
        QTest::newRow("stored zero") << QByteArray("0") << 0 << 2;
        QTest::newRow("stored negative") << QByteArray("-2000") << 0 << 2;
    }
    void chosenCardsShowWhole() {
        QFETCH(QByteArray, storedHeight);
        QFETCH(int, menuItem);
        QFETCH(int, cards);
        TestWindow::Parts parts;
        // A null storedHeight leaves the settings directory without a file; otherwise the stored
        // height goes on the third line, after two fixed ones.
        if (!storedHeight.isNull()) {
            writeFile(QDir(parts.settingsDir.path()).filePath(kSettingsFileName),
                      "300\r\n300\r\n" + storedHeight + "\r\n");
        }
        // Built from Parts rather than WindowFixture, so the settings file is in place before the
        // window is built and started.
        TestWindow w(parts, &parts.bridge);
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (menuItem > 0) {
            w.menuAction(QStringLiteral("showCards%1").arg(menuItem))->trigger();
        }

        // QTRY_COMPARE waits until the frame and the layout have settled and the central widget
        // reaches the window's bottom edge.
        QTRY_COMPARE(w.centralWidget()->geometry().bottom(), w.rect().bottom());
        QVERIFY(w.menuBar()->isVisible());
        QVERIFY(w.menuBar()->height() > 0);
        QVERIFY(w.height() <= w.screen()->size().height());
        // inside is the area under the menu bar in which every control and every shown card must
        // lie.
        const QRect inside = w.centralWidget()->geometry();
        // placeOf maps a widget, however deeply nested, into window coordinates.
        const auto placeOf = [&](const QWidget* widget) {
            return QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        };
        // The check boxes of the cards on the right are wider than the window leaves them, but
        // their captions end well inside it; of them only the height must fit.
        const auto showsWhole = [&](const QWidget* widget) {
            const QRect place = placeOf(widget);
            if (qobject_cast<const QCheckBox*>(widget)) {
                return inside.contains(place.topLeft()) && inside.contains(place.bottomLeft());
            }
            return inside.contains(place);
        };
        // No part of any card, shown or hidden, may overlap the JACKPOT button.
        const QRect jackpot = placeOf(w.jackpotButton());
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 w.hostButton(), w.hostBox(), w.bingoGameBox(), w.jackpotGameBox(),
                 w.calledCountLabel(), w.registerButton(), w.autoMarkButton(), w.bingoButton(),
                 w.jackpotButton()}) {
            QVERIFY2(showsWhole(control), qPrintable(control->objectName()));
        }
        // Cards up to the expected count must show whole; later ones must lie wholly outside the
        // central area.
        for (int c = 1; c <= Board::kCards; ++c) {
            const QWidget* holder = w.checkBoxWidget(c)->parentWidget();
            for (const QWidget* part : holder->findChildren<QWidget*>()) {
                const QRect place = placeOf(part);
                QVERIFY2(!place.intersects(jackpot), qPrintable(part->objectName()));
                if (c <= cards) {
                    QVERIFY2(showsWhole(part), qPrintable(part->objectName()));
                } else {
                    QVERIFY2(!inside.intersects(place), qPrintable(part->objectName()));
                }
            }
        }
    }

    // Pins a crash: the box's focus-out, sent while the window is destroyed, set its text to the
    // list's item and wrote it into the game the window had already destroyed.
    void destroyingTheWindowWithTheFocusInAGameBoxIsSafe_data() {
        // box is the combo box's object name, looked up with findChild.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed"); // an item of the list but for its case
        QTest::newRow("bingo game") << "bingoGameBox"
                                    << "blackout";
        QTest::newRow("jackpot game") << "jackpotGameBox"
                                      << "inner square";
    }
    // Types into an editable game box, then deletes the window while that box still has the focus,
    // so its focus-out arrives during destruction.
    void destroyingTheWindowWithTheFocusInAGameBoxIsSafe() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        TestWindow::Parts parts;
        // Made on the heap so the test chooses the moment of destruction with delete.
        auto* w = new TestWindow(parts, &parts.bridge);
        w->start();
        // Waits for activation, because focus is only given to widgets of an active window.
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* gameBox = w->findChild<QComboBox*>(box);
        gameBox->setFocus();
        QTRY_VERIFY(gameBox->hasFocus());
        // Selecting all first makes the typed text replace the box's current item.
        gameBox->lineEdit()->selectAll();
        QTest::keyClicks(gameBox, typed);
        delete w; // crashed here
    }

    // The hidden-cards note is an explanatory menu item; triggering it must show no message and
    // must not end the program.
    void explanatoryItemDoesNothing() {
        WindowFixture f;
        f.window.menuAction(QStringLiteral("hiddenCardsNote"))->trigger();
        QVERIFY(f.window.messages.isEmpty());
        QVERIFY(!f.window.ended);
    }
};

QTEST_MAIN(CardWindowTest)
#include "test_card_window.moc"
