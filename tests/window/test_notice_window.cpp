// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "play/auto_mark.h"
#include "support/test_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The notice that the host started a new game, in the real window: a box that stands beside the
// window without stopping it.
class NoticeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aNoticeIsABoxThatDoesNotWait() {
        WindowFixture f;
        // The test window records notices; the window's own box is asked for by name.
        f.window.CardWindow::showNotice(AutoMark::kNewGameNotice);

        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QMessageBox*>(w); candidate && w->isVisible()) {
                box = candidate;
            }
        }
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), kAppTitle);
        QCOMPARE(box->text(), AutoMark::kNewGameNotice);
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());

        // The window goes on meanwhile: a click on a card still selects it.
        QTest::mouseClick(f.window.checkBoxWidget(1), Qt::LeftButton);
        QVERIFY(f.board().isSelected(1));

        QPointer<QMessageBox> closed(box);
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(closed.isNull());
    }
};

QTEST_MAIN(NoticeWindowTest)
#include "test_notice_window.moc"
