// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Picks an item from the open jackpot list, as the player does.
void pickJackpot(TestWindow& w, const QString& item) {
    w.jackpotGameBox()->showPopup();
    QAbstractItemView* list = w.jackpotGameBox()->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const int row = w.jackpotGameBox()->findText(item);
    QVERIFY(row >= 0);
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

QList<QColor> shownHeaderColours(const TestWindow& w) {
    QList<QColor> colours;
    for (int h = 1; h <= Board::kHeaders; ++h) {
        if (const BoardLabel* header = w.headerWidget(h)) {
            colours << background(header);
        }
    }
    return colours;
}

QList<QColor> shownCellColours(const TestWindow& w) {
    QList<QColor> colours;
    for (int n = 1; n <= Board::kCells; ++n) {
        colours << background(w.cellWidget(n));
    }
    return colours;
}

enum class Show { RegistrationFlash, JackpotPreview };
} // namespace

Q_DECLARE_METATYPE(Show)

class BoardShowsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The flash and the preview are drawn over the board: what the player does under them stays,
    // and once they are over every header and cell shows the board's own colour again.
    void showsDrawOverTheBoardAndLeaveIt() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        clickCheckBox(w.checkBoxWidget(1));
        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        w.finishPauses();
        QCOMPARE(w.checkBoxWidget(1)->text(), QStringLiteral("# 1 Reg'd"));
        const QList<QColor> headersBefore = shownHeaderColours(w);
        QList<Colour> boardHeadersBefore;
        for (int h = 1; h <= Board::kHeaders; ++h) {
            boardHeadersBefore << f.board().headerColour(h);
        }
        QList<QColor> cellsBefore = shownCellColours(w);
        const int handMarked = Board::cellAt(1, 7);
        const int corner = Board::cellAt(5, 21);

        pickJackpot(w, QStringLiteral("Four Corners"));
        // The corners cyan, and not marked.
        QCOMPARE(background(w.cellWidget(corner)), toQColor(kCyan));
        QVERIFY(!f.board().isMarked(corner));
        w.passTime(200);
        QTest::mouseClick(w.registerButton(), Qt::LeftButton); // which flashes
        QVERIFY(shownHeaderColours(w) != headersBefore);
        QTest::mouseClick(w.cellWidget(handMarked), Qt::LeftButton);
        w.finishPauses();

        QCOMPARE(shownHeaderColours(w), headersBefore);
        for (int h = 1; h <= Board::kHeaders; ++h) { // the hidden placeholders too
            QCOMPARE(f.board().headerColour(h), boardHeadersBefore.at(h - 1));
        }
        // The mark made under the flash stays; the rest is as before.
        QVERIFY(f.board().isMarked(handMarked));
        cellsBefore[handMarked - 1] = background(w.cellWidget(handMarked));
        QCOMPARE(background(w.cellWidget(handMarked)), toQColor(f.settings().markerColour()));
        QCOMPARE(shownCellColours(w), cellsBefore);
    }

    void newGameDuringAShowLeavesTheBoardCleared_data() {
        QTest::addColumn<Show>("show");
        QTest::newRow("registration flash") << Show::RegistrationFlash;
        QTest::newRow("jackpot preview") << Show::JackpotPreview;
    }

    // Regression: the show gave the old game's marks back when it ended, and the next pass
    // claimed on them.
    void newGameDuringAShowLeavesTheBoardCleared() {
        QFETCH(Show, show);
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        clickCheckBox(w.checkBoxWidget(2));
        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        w.finishPauses();
        for (int p : {1, 2, 3, 4, 5}) {
            QTest::mouseClick(w.cellWidget(Board::cellAt(2, p)), Qt::LeftButton);
        }
        QVERIFY(background(w.cellWidget(Board::cellAt(2, 1))) != QColor(Qt::white));

        if (show == Show::RegistrationFlash) {
            QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        } else {
            pickJackpot(w, QStringLiteral("Inner Square"));
        }
        w.passTime(100);
        w.menuAction(QStringLiteral("newGame"))->trigger();
        w.finishPauses();

        const QColor marker = toQColor(f.settings().markerColour());
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(background(w.cellWidget(n)),
                     Board::isFreeSpot(n) ? marker : QColor(Qt::white));
        }
    }
};

QTEST_MAIN(BoardShowsWindowTest)
#include "test_board_shows_window.moc"
