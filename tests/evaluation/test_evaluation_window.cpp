// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QColor kShownCyan(0, 255, 255);
// These are the positions within a card that the test expects Four Corners to colour. Position 13
// is checked separately and must keep its colour.
const int kCorners[] = {1, 5, 21, 25};
} // namespace

class EvaluationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void gameListsShowTheirItemsInOrder() {
        WindowFixture f;
        auto items = [](QComboBox* box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i) {
                texts << box->itemText(i);
            }
            return texts;
        };
        // Item 0 reads " None " with a space on each side, but the current text below is expected
        // to read " None".
        QCOMPARE(items(f.window.bingoGameBox()),
                 (QStringList{" None ", "1 column", "1 line", "1 row", "1H 1V 1D", "2 column",
                              "2 line", "2 row", "3 column", "3 line", "3 row", "4 column",
                              "4 line", "4 row", "5 line", "Blackout", "X game"}));
        QCOMPARE(items(f.window.jackpotGameBox()),
                 (QStringList{" None ", "Inner Square", "Four Corners"}));
        QCOMPARE(f.window.bingoGameBox()->currentText(), QStringLiteral(" None"));
        QCOMPARE(f.window.jackpotGameBox()->currentText(), QStringLiteral("None"));
    }

    void choosingFourCornersPreviewsThemOnEveryCard() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Each cell's colour is recorded before the preview so it can be compared afterwards.
        std::array<QColor, Board::kCells> before;
        for (int n = 1; n <= Board::kCells; ++n) {
            before[n - 1] = background(w.cellWidget(n));
        }

        // Pick the item from the open list, as the player does.
        w.jackpotGameBox()->showPopup();
        QAbstractItemView* list = w.jackpotGameBox()->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QModelIndex corners = list->model()->index(2, 0);
        QCOMPARE(corners.data().toString(), QStringLiteral("Four Corners"));
        // Return on the open list chooses the item through the combo box's own activation path.
        list->setCurrentIndex(corners);
        QTest::keyClick(list, Qt::Key_Return);

        // Every card gets its corner cells coloured, while its cell at position 13 keeps the
        // recorded colour.
        for (int c = 1; c <= Board::kCards; ++c) {
            for (int p : kCorners) {
                QCOMPARE(background(w.cellWidget(Board::cellAt(c, p))), kShownCyan);
            }
            QCOMPARE(background(w.cellWidget(Board::cellAt(c, 13))),
                     before[Board::cellAt(c, 13) - 1]);
        }
        // After 1000 ms of test time, the choice remains in the state and the box, and every cell
        // is back to its recorded colour.
        w.passTime(1000);
        QCOMPARE(f.state().jackpotGame, QStringLiteral("Four Corners"));
        QCOMPARE(w.jackpotGameBox()->currentText(), QStringLiteral("Four Corners"));
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(background(w.cellWidget(n)), before[n - 1]);
        }
    }

    void typedGameTextsStayAsTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("thenReturn");
        QTest::newRow("bingo 'blackout'") << "bingo"
                                          << "blackout" << false;
        QTest::newRow("bingo '2'") << "bingo"
                                   << "2" << false;
        QTest::newRow("bingo 'x'") << "bingo"
                                   << "x" << false;
        QTest::newRow("bingo '1 LINE', Return") << "bingo"
                                                << "1 LINE" << true;
        QTest::newRow("jackpot 'four corners'") << "jackpot"
                                                << "four corners" << false;
        QTest::newRow("jackpot 'i'") << "jackpot"
                                     << "i" << false;
        QTest::newRow("jackpot 'Four Corners'") << "jackpot"
                                                << "Four Corners" << false;
        QTest::newRow("jackpot 'Inner Square', Return") << "jackpot"
                                                        << "Inner Square" << true;
    }

    // Regression: the default completer turned "blackout" into "Blackout" and "2" into
    // "2 column", at times only when the focus left, and ran the jackpot preview inside that
    // focus change.
    void typedGameTextsStayAsTyped() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, thenReturn);
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QComboBox* gameBox = box == QLatin1String("bingo") ? w.bingoGameBox() : w.jackpotGameBox();
        // A reference into the fixture state, so the check after the edits sees the current value.
        const QString& gameText =
            box == QLatin1String("bingo") ? f.state().bingoGame : f.state().jackpotGame;
        gameBox->setFocus();
        // Selecting everything makes the typed text replace the old one.
        gameBox->lineEdit()->selectAll();
        QTest::keyClicks(gameBox->lineEdit(), typed);
        if (thenReturn) {
            QTest::keyClick(gameBox->lineEdit(), Qt::Key_Return);
        }
        QCOMPARE(gameBox->currentText(), typed);
        // Moving focus to the host box runs the focus-out handling, after which the texts are
        // checked again.
        w.hostBox()->setFocus();
        QVERIFY(!gameBox->hasFocus());

        QCOMPARE(gameBox->currentText(), typed);
        QCOMPARE(gameText, typed);
        // A preview of 0 means no preview was started.
        QVERIFY(w.game().shows().preview == 0); // no preview
    }

    void autoCallMenuAndBingoButtonClaimOnce() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAction* bacon = w.menuAction(QStringLiteral("bingoAutoCall"));
        bacon->trigger();
        QVERIFY(bacon->isChecked());
        QCOMPARE(bacon->text(), QStringLiteral("Bingo Auto Call is ON"));

        w.bingoGameBox()->lineEdit()->selectAll();
        QTest::keyClicks(w.bingoGameBox()->lineEdit(), QStringLiteral("1 line"));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Kobi"));
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        // One click with auto call on sends exactly one message, addressed to the typed host.
        QCOMPARE(f.parts.bridge.sent.size(), std::size_t(1));
        QCOMPARE(f.parts.bridge.sent[0].target, QByteArray("Kobi"));
        QCOMPARE(f.parts.bridge.sent[0].message, QByteArray("*** BINGO ***"));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("Clear Auto Bingo Call"));

        // The second click only clears the auto call; no second message is sent.
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        QCOMPARE(f.parts.bridge.sent.size(), std::size_t(1));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("BINGO!!"));

        // bothOff unchecks the bingo auto call and also turns the jackpot auto call's text to OFF.
        w.menuAction(QStringLiteral("bothOff"))->trigger();
        QVERIFY(!bacon->isChecked());
        QCOMPARE(bacon->text(), QStringLiteral("Bingo Auto Call is OFF"));
        QCOMPARE(w.menuAction(QStringLiteral("jackpotAutoCall"))->text(),
                 QStringLiteral("Jackpot Auto Call is OFF"));
    }
};

QTEST_MAIN(EvaluationWindowTest)
#include "test_evaluation_window.moc"
