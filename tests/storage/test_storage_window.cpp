#include "storage/saved_cards.h"
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

namespace {
QStringList captionsOfCard(TestWindow& w, int card) {
    QStringList list;
    for (int p = 1; p <= 25; ++p) {
        list << w.cellWidget(Board::cellAt(card, p))->text();
    }
    return list;
}
} // namespace

class StorageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void placeHeightTitleIntervalAndCardsSurviveARestart() {
        TestWindow::Parts parts;
        QStringList savedCard;
        {
            TestWindow w(parts, &parts.bridge);
            w.start();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.move(120, 80);
            QTRY_COMPARE(w.game().model().window.left, std::optional<int>(120 * 15));
            w.game().model().window.caption = QStringLiteral("Ann's Card");
            w.menuAction(QStringLiteral("markInterval4"))->trigger();
            w.menuAction(QStringLiteral("showCards1"))->trigger();
            savedCard = captionsOfCard(w, 3);
            w.menuAction(QStringLiteral("saveCard3"))->trigger();
            w.menuAction(QStringLiteral("exit"))->trigger();
            QVERIFY(w.ended);
        }

        TestWindow w(parts, &parts.bridge);
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pos(), QPoint(120, 80));
        QCOMPARE(w.game().model().window.height, 4000);
        QCOMPARE(w.height() - w.menuBar()->height(), 3360 / 15); // down to card 3's top
        QCOMPARE(w.windowTitle(), QStringLiteral("Ann's Card"));
        QVERIFY(w.menuAction(QStringLiteral("markInterval4"))->isChecked());
        QVERIFY(captionsOfCard(w, 3) != savedCard); // fresh numbers at every start
        w.menuAction(QStringLiteral("restoreCard3"))->trigger();
        QCOMPARE(captionsOfCard(w, 3), savedCard);
    }
};

QTEST_MAIN(StorageWindowTest)
#include "test_storage_window.moc"
