// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {
// Presses a key where the keyboard focus is, as the player does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sending to the focus widget, not to a chosen one, tests where the focus really is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// Returns the focused widget's "cell" property: a cell's number, or 0 when nothing has the focus
// or the focused widget is not a cell.
int focusedCell() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->property("cell").toInt() : 0;
}

// A started, active window with the host's name typed into the host box.
struct KeyboardFixture : WindowFixture {
    // Waits for activation so that keyboard focus works, then types "Sam", which later checks
    // expect in the host box and as the chat's host name.
    KeyboardFixture() {
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClicks(window.hostBox(), QStringLiteral("Sam"));
    }
};

// Finds a menu by its object name, for the checks on titles and items.
QMenu* menu(const TestWindow& w, const char* name) {
    return w.findChild<QMenu*>(QString::fromLatin1(name));
}
} // namespace

class KeyboardWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Each key must open its menu without typing a letter into the host box or changing the host
    // name; F10 opens the first menu, Options.
    void theMenuKeysOpenTheMenusAndTypeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "optionsMenu";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier) << "helpMenu";
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "optionsMenu";
    }
    void theMenuKeysOpenTheMenusAndTypeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        KeyboardFixture f;
        TestWindow& w = f.window;
        QMenu* opened = w.findChild<QMenu*>(menu);

        press(key, Qt::KeyboardModifiers(modifiers));

        // QTRY_VERIFY, because the popup may show only after the event loop has run.
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));
        QCOMPARE(w.game().chat().hostName, QStringLiteral("Sam"));
        opened->close();
    }

    // The menu bar titles keep their ampersand mnemonic, so Alt with the first letter opens each
    // menu.
    void theMenusReadAsBeforeWithTheirFirstLetterForTheKeys() {
        WindowFixture f;
        QStringList titles;
        for (const QAction* item : f.window.menuBar()->actions()) {
            titles << item->text();
        }
        QCOMPARE(titles, (QStringList{"&Options", "&Help"}));
        QCOMPARE(menu(f.window, "optionsMenu")->title().remove(u'&'), QStringLiteral("Options"));
        QCOMPARE(menu(f.window, "helpMenu")->title().remove(u'&'), QStringLiteral("Help"));
    }

    // The cells are reached with Tab after the eighth check box, never by a click, and never
    // take the host box's focus at start-up.
    void tabReachesTheCardsAfterTheCheckBoxesAndClicksLeaveTheFocus() {
        KeyboardFixture f;
        TestWindow& w = f.window;
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));
        // Cell 1 is the one Tab reaches first.
        QTest::mouseClick(w.cellWidget(1), Qt::LeftButton);
        // A click marks or unmarks a cell but leaves the focus in the host box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));

        w.checkBoxWidget(8)->setFocus();
        press(Qt::Key_Tab);
        // Tab from the last check box lands on cell 1; Right then Down go to cell 6 and then cell
        // 7, since positions run down each column of five.
        QCOMPARE(focusedCell(), 1);
        press(Qt::Key_Right);
        press(Qt::Key_Down);
        QCOMPARE(focusedCell(), 7);
        // Tab leaves the cards and comes back to the cell last left.
        press(Qt::Key_Tab);
        // focusedCell() gives 0 because the next widget in the tab order is not a cell.
        QVERIFY(focusedCell() == 0);
        w.checkBoxWidget(8)->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(focusedCell(), 7);
    }

    void arrowKeysMoveOverTheShownCards_data() {
        QTest::addColumn<int>("shownItem"); // Number of Cards to Display: 1..4 for 2..8
        QTest::addColumn<int>("from");      // cell number
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");

        const auto cell = [](int card, int position) { return Board::cellAt(card, position); };
        // Positions run down the columns: position 1 plus five, in the next column, is to its
        // right, and position 2 is below it.
        QTest::newRow("right inside a card") << 4 << cell(1, 1) << int(Qt::Key_Right) << cell(1, 6);
        QTest::newRow("down inside a card") << 4 << cell(1, 1) << int(Qt::Key_Down) << cell(1, 2);
        QTest::newRow("left at the board's edge stays")
            << 4 << cell(1, 2) << int(Qt::Key_Left) << cell(1, 2);
        QTest::newRow("up at the board's top stays")
            << 4 << cell(1, 6) << int(Qt::Key_Up) << cell(1, 6);
        // Position 10 ends card 1's second column, so Down enters card 2 at the top of the same
        // column, position 6.
        QTest::newRow("down from card 1 into card 2")
            << 4 << cell(1, 10) << int(Qt::Key_Down) << cell(2, 6);
        QTest::newRow("up from card 2 into card 1")
            << 4 << cell(2, 6) << int(Qt::Key_Up) << cell(1, 10);
        // Cards 1 and 2 share their rows with the control column, so Right from card 2's last
        // column goes nowhere.
        QTest::newRow("right beside the control column stays")
            << 4 << cell(2, 22) << int(Qt::Key_Right) << cell(2, 22);
        // Cards 3 and 4 share a row: Right from position 23, last column and third row, enters
        // card 4's first column in the same row, position 3.
        QTest::newRow("right from card 3 into card 4")
            << 4 << cell(3, 23) << int(Qt::Key_Right) << cell(4, 3);
        QTest::newRow("left from card 6 into card 5")
            << 4 << cell(6, 4) << int(Qt::Key_Left) << cell(5, 24);
        // Card 4 sits below the control column, so Up from its top has no cell to go to.
        QTest::newRow("up from card 4, below the control column, stays")
            << 4 << cell(4, 1) << int(Qt::Key_Up) << cell(4, 1);
        QTest::newRow("down from card 7 at the bottom stays")
            << 4 << cell(7, 5) << int(Qt::Key_Down) << cell(7, 5);
        // Down only reaches shown cards: card 3 in the six-card view but not in the two-card view,
        // and with four shown, card 4 is the last in its column.
        QTest::newRow("down from card 2 into card 3, six shown")
            << 3 << cell(2, 5) << int(Qt::Key_Down) << cell(3, 1);
        QTest::newRow("down from card 2 with only two shown stays")
            << 1 << cell(2, 5) << int(Qt::Key_Down) << cell(2, 5);
        QTest::newRow("down from card 4 with four shown stays")
            << 2 << cell(4, 10) << int(Qt::Key_Down) << cell(4, 10);
    }
    // Switches to the view, focuses the start cell and checks where one key press moves the focus.
    void arrowKeysMoveOverTheShownCards() {
        QFETCH(int, shownItem);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        KeyboardFixture f;
        TestWindow& w = f.window;
        w.menuAction(QStringLiteral("showCards%1").arg(shownItem))->trigger();
        w.cellWidget(from)->setFocus();
        QCOMPARE(focusedCell(), from);
        press(key);
        QCOMPARE(focusedCell(), to);
    }

    // Space on a focused cell toggles its mark in the model and on screen, as a click does,
    // without typing into the host box.
    void spaceMarksAndUnmarksTheFocusedCellAsAClickDoes() {
        KeyboardFixture f;
        TestWindow& w = f.window;
        w.checkBoxWidget(8)->setFocus();
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        QCOMPARE(focusedCell(), 2);

        press(Qt::Key_Space);
        QCOMPARE(w.game().state().board.cell(2).colour(), w.game().settings().markerColour());
        QCOMPARE(background(w.cellWidget(2)), toQColor(w.game().settings().markerColour()));
        // A key held down marks once, not once for each repeat.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        // The last constructor argument marks the event as an auto-repeat, which must leave the
        // mark as it is.
        QApplication::sendEvent(w.cellWidget(2), &repeat);
        QCOMPARE(w.game().state().board.cell(2).colour(), w.game().settings().markerColour());
        press(Qt::Key_Space);
        QCOMPARE(w.game().state().board.cell(2).colour(), kWhite);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));
    }

    // The focus frame is drawn just inside the shared border in a colour that shows against the
    // cell: black on white, white on the blue line colour.
    void theFocusedCellShowsAFrameThatReadsOnItsColour_data() {
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("white") << kWhite << QColor(Qt::black);
        QTest::newRow("the line colour, blue") << kDefaultLineColour << QColor(Qt::white);
    }
    void theFocusedCellShowsAFrameThatReadsOnItsColour() {
        QFETCH(Colour, colour);
        QFETCH(QColor, frame);
        KeyboardFixture f;
        TestWindow& w = f.window;
        // Paints cell 7 in the model; sync() then shows it in the window.
        paintCell(w.game().state().board.cell(7), colour);
        w.sync();
        BoardLabel* cell = w.cellWidget(7);
        // Halfway down: the black border shared with the neighbours, then just inside it the
        // cell's own colour until it has the focus.
        const QPoint border(0, cell->height() / 2);
        const QPoint inside(1, cell->height() / 2);
        // Before it has the focus, the pixel just inside the border is the cell's own colour.
        QCOMPARE(cell->grab().toImage().pixelColor(inside), toQColor(colour));
        cell->setFocus();
        const QImage focused = cell->grab().toImage();
        QCOMPARE(focused.pixelColor(inside), frame);
        QCOMPARE(focused.pixelColor(border), QColor(Qt::black));
    }

    // Each shortcut must act the same whether the focus is in the host box or in either game box,
    // and must leave that box's text alone.
    void theShortcutsClickTheButtonsFromEveryBox_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("host box") << "hostBox";
        QTest::newRow("bingo game box") << "bingoGameBox";
        QTest::newRow("jackpot game box") << "jackpotGameBox";
    }
    void theShortcutsClickTheButtonsFromEveryBox() {
        QFETCH(QString, box);
        KeyboardFixture f;
        TestWindow& w = f.window;
        QWidget* focused = w.findChild<QWidget*>(box);
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        const auto text = [&] {
            return box == QLatin1String("hostBox")
                       ? w.hostBox()->text()
                       : static_cast<QComboBox*>(focused)->currentText();
        };
        const QString textBefore = text();
        const auto refocus = [&] {
            // Every action ends in the host box, as after a click.
            focused->setFocus();
        };

        // Selects card 1 with a click near its check box's left edge, so that Ctrl+R has a card to
        // register.
        QTest::mouseClick(w.checkBoxWidget(1), Qt::LeftButton, {},
                          QPoint(6, w.checkBoxWidget(1)->height() / 2));
        refocus();
        // Ctrl+R registers the selected card: one message starting "Bingo " goes through the test
        // bridge, addressed to the host typed by the fixture.
        press(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(f.parts.bridge.sent.size(), std::size_t(1));
        QVERIFY(f.parts.bridge.sent.back().message.startsWith("Bingo "));
        QCOMPARE(f.parts.bridge.sent.back().target, QByteArray("Sam"));

        refocus();
        // Ctrl+B and Ctrl+J send the claim texts the same way.
        press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(f.parts.bridge.sent.back().message, QByteArray("*** BINGO ***"));
        refocus();
        press(Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(f.parts.bridge.sent.back().message, QByteArray("*** JACKPOT ***"));

        refocus();
        // Ctrl+M starts auto mark and a second press stops it; passing 2000 ms of test time then
        // shows that no marking run is still going.
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w.autoMarkButton()->text(), QStringLiteral("Stop Auto Mark"));
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w.autoMarkButton()->text(), QStringLiteral("Start Auto Mark"));
        w.passTime(2000);
        QCOMPARE(w.game().state().autoMark, AutoMarkState::Stopped);

        // None of the key presses may be typed into the focused box.
        QCOMPARE(text(), textBefore);
        QCOMPARE(w.game().chat().hostName, QStringLiteral("Sam"));
        QVERIFY(w.messages.isEmpty());
    }

    // The key goes the way of the click, check before a hand claim included.
    void ctrlBAsksFirstWhenTheCheckIsOnAndNoCardShowsTheGame() {
        // With Check Before Hand Claim on and a bingo game set in the model, Ctrl+B must ask
        // first; the queued "no" answer stops the claim, so nothing is sent.
        KeyboardFixture f;
        TestWindow& w = f.window;
        w.menuAction(QStringLiteral("checkBeforeHandClaim"))->trigger();
        w.game().state().bingoGame = QStringLiteral("1 line");
        w.hostBox()->setFocus();
        w.yesNoAnswers = {false};
        press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w.questions.size(), 1);
        QVERIFY(f.parts.bridge.sent.empty());
    }

    // The Keys item, second in the Help menu, shows kKeysMessage under the program title, and that
    // text names every shortcut these tests use.
    void helpKeysListsTheKeys() {
        WindowFixture f;
        QList<QAction*> help = menu(f.window, "helpMenu")->actions();
        QCOMPARE(help.size(), 2);
        QCOMPARE(help.at(1), f.window.menuAction(QStringLiteral("keys")));
        QCOMPARE(help.at(1)->text(), QStringLiteral("Keys"));
        help.at(1)->trigger();
        QCOMPARE(f.window.messages, QStringList{QString::fromLatin1(CardWindow::kKeysMessage)});
        QCOMPARE(f.window.titles, QStringList{kAppTitle});
        for (const char* key : {"Alt+O", "F10", "Space", "Ctrl+B", "Ctrl+J", "Ctrl+R", "Ctrl+M",
                                "Ctrl+plus", "Ctrl+0"}) {
            QVERIFY2(f.window.messages.at(0).contains(QLatin1String(key)), key);
        }
    }
};

QTEST_MAIN(KeyboardWindowTest)
#include "test_keyboard_window.moc"
