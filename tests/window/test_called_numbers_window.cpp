// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"
#include "support/files.h"
#include "support/test_window.h"
#include "window/called_numbers_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {
// Card 3 with row 1 reading B 7, I 22, N 40, G 52, O 71 and no number of those on any other of
// its lines.
void setUpCardThree(Board& board) {
    // Column by column, five cells a column: positions 1, 6, 11, 16 and 21 are row 1, holding 7,
    // 22, 40, 52 and 71. Position 13 is the free spot, and every other cell holds a low number of
    // its column, so no call of row 1 covers another line.
    const int numbers[25] = {7,  1,  2,  3,  4,  22, 16, 17, 18, 19, 40, 31, 0,
                             34, 35, 52, 46, 47, 48, 49, 71, 61, 62, 63, 64};
    for (int p = 1; p <= 25; ++p) {
        // Written straight into the board; the caller syncs the window afterwards so the labels
        // show these numbers.
        board.cell(Board::cellAt(3, p)).number = numbers[p - 1];
    }
}

void chooseBingoGame(TestWindow& w, const QString& game) {
    // Selecting all first makes the typed name replace the current game instead of being added to
    // it.
    w.bingoGameBox()->lineEdit()->selectAll();
    QTest::keyClicks(w.bingoGameBox()->lineEdit(), game);
}
} // namespace

class CalledNumbersWindowTest : public QObject {
    Q_OBJECT
private slots:
    void atTheDefaultsNothingShowsAndNoFileIsWritten() {
        WindowFixture f;
        TestWindow& w = f.window;
        QAction* show = w.menuAction(QStringLiteral("showCalledNumbers"));
        QAction* check = w.menuAction(QStringLiteral("checkBeforeHandClaim"));
        QVERIFY(show && check);
        QVERIFY(show->isCheckable() && !show->isChecked());
        QVERIFY(check->isCheckable() && !check->isChecked());
        QCOMPARE(show->text(), QStringLiteral("Show Called Numbers"));
        QCOMPARE(check->text(), QStringLiteral("Check Before a Hand Claim"));
        // The two new items must sit right after the chat connection item, in this order, so three
        // actions are taken from its index.
        const QList<QAction*> options =
            w.findChild<QMenu*>(QStringLiteral("optionsMenu"))->actions();
        const qsizetype chat = options.indexOf(w.menuAction(QStringLiteral("chatConnection")));
        QCOMPARE(options.mid(chat, 3),
                 (QList<QAction*>{w.menuAction(QStringLiteral("chatConnection")), show, check}));

        // With the called numbers off, ticking a card gives no tooltip with the numbers still to
        // go.
        QTest::mouseClick(w.checkBoxWidget(2), Qt::LeftButton);
        QVERIFY(!w.calledNumbersWindow()->isVisible());
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(w.checkBoxWidget(c)->toolTip(), QString());
        }

        // The exit action ends through endProcess, which the test window only records; the
        // settings file is written, but preferences still at their defaults leave no preferences
        // file.
        w.menuAction(QStringLiteral("exit"))->trigger();
        QVERIFY(w.ended);
        QVERIFY(QFileInfo::exists(QDir(f.parts.settingsDir.path()).filePath("VOVodav.ini")));
        QVERIFY(!QFileInfo::exists(f.parts.preferencesPath()));
    }

    void opensFromTheMenuAndFollowsTheCalls() {
        WindowFixture f;
        TestWindow& w = f.window;
        setUpCardThree(f.board());
        w.sync();
        w.hostBox()->setFocus();
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        QTest::mouseClick(w.checkBoxWidget(3), Qt::LeftButton);
        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        w.finishPauses();
        chooseBingoGame(w, QStringLiteral("1 line"));

        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        CalledNumbersWindow* called = w.calledNumbersWindow();
        QVERIFY(QTest::qWaitForWindowExposed(called));
        QCOMPARE(called->windowTitle(), QStringLiteral("Called Numbers"));
        QVERIFY(called->isWindow());
        QVERIFY(called->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(called->windowFlags() & Qt::Tool, Qt::Tool);
        QVERIFY(w.menuAction(QStringLiteral("showCalledNumbers"))->isChecked());
        QCOMPARE(called->latestCallLabel()->text(), QString());

        // Three calls covering B 7, I 22 and N 40 of card 3's row 1 leave 52 and 71, so 2 to go;
        // the free spot is not on that row.
        f.parts.bridge.chatText = callLine(7) + callLine(22) + callLine(40);
        runOnePass(w);
        // 22 was called and shows the marker colour; 23 never was and stays white.
        QCOMPARE(background(called->numberLabel(22)), toQColor(f.settings().markerColour()));
        QCOMPARE(background(called->numberLabel(23)), QColor(Qt::white));
        QCOMPARE(called->latestCallLabel()->text(), QStringLiteral("N 40"));
        QCOMPARE(called->earlierCallsLabel()->text(), QStringLiteral("Before: B 7  I 22"));
        QVERIFY(called->bingoToGoLabel()->text().contains(QStringLiteral("Card 3: 2 to go")));

        // Appending keeps the earlier calls, so the chat now holds four: row 1 needs only O 71,
        // and the count reads 4 called and 75 − 4 = 71 left.
        f.parts.bridge.chatText += callLine(52);
        runOnePass(w);
        QCOMPARE(called->latestCallLabel()->text(), QStringLiteral("G 52"));
        QVERIFY(called->latestCallLabel()->font().pointSizeF() >=
                2 * called->earlierCallsLabel()->font().pointSizeF());
        QCOMPARE(called->bingoToGoLabel()->text(),
                 QStringLiteral("1 line\nCard 3: 1 to go — O 71"));
        QCOMPARE(w.checkBoxWidget(3)->toolTip(), QStringLiteral("1 line: 1 to go — O 71"));
        QVERIFY(!called->jackpotToGoLabel()->isVisible());
        // A game typed shows at once, with no action to wait for.
        chooseBingoGame(w, QStringLiteral("Blackout"));
        // Blackout needs the 24 numbered cells, and 4 of them were called: 24 − 4 = 20 to go.
        QCOMPARE(called->bingoToGoLabel()->text(), QStringLiteral("Blackout\nCard 3: 20 to go"));

        // The main window says what it always said.
        QCOMPARE(w.calledCountLabel()->text(), QStringLiteral("Called: 4 Left: 71"));
        QCOMPARE(w.checkBoxWidget(3)->text(), QStringLiteral("# 3 Reg'd 5"));
    }

    void closingTheWindowUnchecksTheItemAndIsRemembered() {
        WindowFixture f;
        TestWindow& w = f.window;
        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(w.calledNumbersWindow()));
        // Once the window shows, each card's tooltip tells what it still needs, and the choice is
        // saved to the preferences file at once.
        QVERIFY(!w.checkBoxWidget(1)->toolTip().isEmpty());
        QVERIFY(readPreferences(f.parts.preferencesPath()).showCalledNumbers);
        // The host's words are outside text: shown as typed, never as markup.
        QCOMPARE(w.calledNumbersWindow()->hostAnswerLabel()->textFormat(), Qt::PlainText);

        // Closing from the window itself must uncheck the menu item, clear the tooltips and save
        // the choice, as a player's close would.
        QVERIFY(w.calledNumbersWindow()->close());
        QVERIFY(!w.menuAction(QStringLiteral("showCalledNumbers"))->isChecked());
        QVERIFY(!w.calledNumbersWindow()->isVisible());
        QCOMPARE(w.checkBoxWidget(1)->toolTip(), QString());
        QVERIFY(!readPreferences(f.parts.preferencesPath()).showCalledNumbers);

        // Checked again before a second window is built on the same parts, so that window reads
        // the saved choice and opens the called numbers at its start.
        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        TestWindow next(f.parts, &f.parts.bridge);
        next.start();
        QVERIFY(next.menuAction(QStringLiteral("showCalledNumbers"))->isChecked());
        QVERIFY(QTest::qWaitForWindowExposed(next.calledNumbersWindow()));
        // Beside the cards, not over them.
        QVERIFY(next.calledNumbersWindow()->frameGeometry().left() >=
                    next.frameGeometry().right() ||
                next.calledNumbersWindow()->frameGeometry().right() <= next.frameGeometry().left());
    }

    void handClaimAsksFirstOnlyWithTheCheckOn() {
        WindowFixture f;
        TestWindow& w = f.window;
        w.hostBox()->setFocus();
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        QTest::mouseClick(w.checkBoxWidget(1), Qt::LeftButton);
        chooseBingoGame(w, QStringLiteral("2 line"));

        // With the check off, the claim goes out at once and no question is asked.
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        QVERIFY(w.questions.isEmpty());
        QCOMPARE(f.parts.bridge.sent.size(), std::size_t(1));

        w.menuAction(QStringLiteral("checkBeforeHandClaim"))->trigger();
        QVERIFY(readPreferences(f.parts.preferencesPath()).checkBeforeHandClaim);
        // A no answer to the question sends nothing and leaves the button as it was.
        w.yesNoAnswers = {false};
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        QCOMPARE(w.questions,
                 QStringList{"None of your cards shows 2 line yet. Send the claim anyway?"});
        QCOMPARE(f.parts.bridge.sent.size(), std::size_t(1));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("BINGO!!"));

        // A yes sends the claim after all, addressed to the host typed earlier.
        w.yesNoAnswers = {true};
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        QCOMPARE(w.questions.size(), 2);
        QCOMPARE(f.parts.bridge.sent.size(), std::size_t(2));
        QCOMPARE(f.parts.bridge.sent.back().message, QByteArray("*** BINGO ***"));
        QCOMPARE(f.parts.bridge.sent.back().target, QByteArray("Sam"));
    }
};

QTEST_MAIN(CalledNumbersWindowTest)
#include "test_called_numbers_window.moc"
