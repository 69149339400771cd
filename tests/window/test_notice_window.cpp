// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "play/registration.h"
#include "support/test_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The notice that the host started a new game, in the real window: a box that stands beside the
// window without stopping it.
namespace {
QMessageBox* shownBox() {
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<QMessageBox*>(w); candidate && w->isVisible()) {
            box = candidate;
        }
    }
    return box;
}
} // namespace

class NoticeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aNoticeIsABoxThatDoesNotWait() {
        WindowFixture f;
        // The test window records notices; the window's own box is asked for by name.
        bool registered = false;
        f.window.CardWindow::showNotice(
            Registration::kNewGameNotice,
            {Registration::kRegisterAgainCaption, [&registered] { registered = true; }});

        QMessageBox* box = shownBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), kAppTitle);
        QCOMPARE(box->text(), QString(Registration::kNewGameNotice).replace(u'\r', u'\n'));
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());

        // The window goes on meanwhile: a click on a card still selects it.
        QTest::mouseClick(f.window.checkBoxWidget(1), Qt::LeftButton);
        QVERIFY(f.board().isSelected(1));

        // Its second button runs what the notice offers, and closes it.
        QPushButton* offered = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == Registration::kRegisterAgainCaption) {
                offered = qobject_cast<QPushButton*>(button);
            }
        }
        QVERIFY(offered);
        QPointer<QMessageBox> closed(box);
        offered->click();
        QVERIFY(registered);
        QTRY_VERIFY(closed.isNull());

        // Without an offer, OK alone.
        f.window.CardWindow::showNotice(Registration::kNewGameNotice);
        box = shownBox();
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), 1);
        closed = box;
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(closed.isNull());
    }

    // Off at first, so that a new game changes nothing the player did not ask for.
    void registerAgainIsAnOptionOffAtFirstAndRemembered() {
        WindowFixture f;
        QAction* item = f.window.menuAction(QStringLiteral("registerAgainAtEachNewGame"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Register Again at Each New Game"));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(!QFileInfo::exists(f.parts.preferencesPath()));

        item->trigger();
        QVERIFY(f.settings().registerAgainAtEachNewGame);
        QVERIFY(readPreferences(f.parts.preferencesPath()).registerAgainAtEachNewGame);
        TestWindow next(f.parts, &f.parts.bridge);
        next.start();
        QVERIFY(next.game().settings().registerAgainAtEachNewGame);
        QVERIFY(next.menuAction(QStringLiteral("registerAgainAtEachNewGame"))->isChecked());
    }
};

QTEST_MAIN(NoticeWindowTest)
#include "test_notice_window.moc"
