#include "board/select_colours.h"
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class CardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensInTheStartUpState() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kobi Lask Bingo"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.width(), 2600 / 15 - 8);
        QCOMPARE(w.height(), 9100 / 15 - 27);

        QCOMPARE(w.cellWidget(1)->geometry(), QRect(0, 16, 17, 17));
        QCOMPARE(w.cellWidget(25)->geometry(), QRect(64, 80, 17, 17));
        QCOMPARE(w.cellWidget(13)->text(), QString());
        QCOMPARE(background(w.cellWidget(13)), toQColor(0x0080FF));
        QCOMPARE(background(w.cellWidget(12)), QColor(Qt::white));
        QCOMPARE(w.cellWidget(12)->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(w.headerWidget(4)->text(), QStringLiteral("G"));
        QCOMPARE(background(w.headerWidget(4)), toQColor(kGrey));
        QCOMPARE(w.headerWidget(4)->toolTip(),
                 QStringLiteral("You may drag the 'B' to another card to change card order"));
        QCOMPARE(w.bHeaderWidget(3)->text(), QStringLiteral("B"));
        QCOMPARE(w.bHeaderWidget(3)->toolTip(), QString());
        QCOMPARE(w.bHeaderWidget(3)->cursor().shape(), Qt::UpArrowCursor);
        QCOMPARE(w.selectWidget(8)->text(), QStringLiteral("Select Card 8"));
        QVERIFY(!w.selectWidget(8)->isChecked());
        QCOMPARE(w.selectWidget(8)->parentWidget()->geometry(), QRect(84, 448, 82, 115));

        QCOMPARE(w.GetHost->text(), QStringLiteral("Host"));
        QCOMPARE(w.GetHost->geometry(), QRect(84, 2, 81, 16));
        QCOMPARE(w.GetHost->toolTip(), QStringLiteral("Click to refresh host name"));
        QCOMPARE(w.Host->geometry(), QRect(84, 18, 81, 19));
        QCOMPARE(w.Host->text(), QString());
        QCOMPARE(w.Bingo_Game->currentText(), QStringLiteral(" None"));
        QCOMPARE(w.Jackpot_Game->currentText(), QStringLiteral("None"));
        QCOMPARE(w.Num_Called->text(), QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(w.Reg_Selected->text(), QStringLiteral("Register Selected"));
        QCOMPARE(w.Auto_Mark->text(), QStringLiteral("Start Auto Mark"));
        QCOMPARE(w.Call_Bingo->text(), QStringLiteral("BINGO!!"));
        QCOMPARE(w.Call_Bingo->geometry(), QRect(84, 165, 81, 27));
        QVERIFY(w.Call_Bingo->font().bold());
        QCOMPARE(w.Call_Jackpot->text(), QStringLiteral("JACKPOT!!"));

        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Host));
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(w.menuAction(QStringLiteral("AMS%1").arg(i))->isChecked(), i == 10);
        }
        QCOMPARE(w.menuAction(QStringLiteral("AMS10"))->text(),
                 QStringLiteral("10   DEFAULT (recommended)"));
        QCOMPARE(w.menuAction(QStringLiteral("BACON"))->text(),
                 QStringLiteral("Bingo Auto Call OFF"));
        QCOMPARE(w.menuAction(QStringLiteral("restorecards5"))->text(), QStringLiteral("card 5"));
        QCOMPARE(w.menuAction(QStringLiteral("showcards1"))->text(), QStringLiteral("        2"));
        QVERIFY(std::find(kSelectColours.begin(), kSelectColours.end(), f.model().SelectColour) !=
                kSelectColours.end());
    }

    void newCardsFromTheMenuDrawsFreshNumbers() {
        WindowFixture f;
        const QString before = f.window.cellWidget(1)->text() + f.window.cellWidget(30)->text() +
                               f.window.cellWidget(77)->text() + f.window.cellWidget(199)->text();
        f.window.menuAction(QStringLiteral("GenCards"))->trigger();
        const QString after = f.window.cellWidget(1)->text() + f.window.cellWidget(30)->text() +
                              f.window.cellWidget(77)->text() + f.window.cellWidget(199)->text();
        QVERIFY(before != after);
        QCOMPARE(f.window.cellWidget(1)->text(), f.model().board.Card_Value(1).caption);
    }

    void exitFromTheMenuRunsTheClosingSequence() {
        WindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.menuAction(QStringLiteral("ExitGame"))->trigger();
        QVERIFY(!f.window.isVisible());
        QVERIFY(f.window.ended);
    }

    void explanatoryItemDoesNothing() {
        WindowFixture f;
        f.window.menuAction(QStringLiteral("xxx"))->trigger();
        QVERIFY(f.window.messages.isEmpty());
        QVERIFY(!f.window.ended);
    }
};

QTEST_MAIN(CardWindowTest)
#include "test_card_window.moc"
