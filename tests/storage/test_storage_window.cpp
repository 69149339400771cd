// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/saved_cards.h"
#include "storage/settings_file.h"
#include "support/files.h"
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {
// Collects the 25 cell captions of one card in position order 1 to 25, using Board::cellAt to turn
// a card and position into a cell, so two snapshots can be compared whole.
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
        // The parts outlive both windows, so the second window starts from the settings and data
        // directories the first one wrote.
        TestWindow::Parts parts;
        QStringList savedCard;
        {
            // The inner scope destroys the first window before the second is built, so nothing of
            // its state in memory can stand in for what was saved.
            TestWindow w(parts, &parts.bridge);
            w.start();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.move(120, 80);
            // The settings keep the position at fifteen units per pixel, so 120 pixels is stored
            // as 1800; QTRY_COMPARE retries because the stored value may follow the move only once
            // it has been processed.
            QTRY_COMPARE(w.game().settings().window.left, std::optional<int>(120 * 15));
            w.game().settings().window.caption = QStringLiteral("Ann's Card");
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
        QCOMPARE(w.game().settings().window.height, 4000);
        // The stored height stays 4000 while the area below the menu bar is 3360 / 15 = 224
        // pixels.
        QCOMPARE(w.height() - w.menuBar()->height(), 3360 / 15); // down to card 3's top
        QCOMPARE(w.windowTitle(), QStringLiteral("Ann's Card"));
        QVERIFY(w.menuAction(QStringLiteral("markInterval4"))->isChecked());
        QVERIFY(captionsOfCard(w, 3) != savedCard); // fresh numbers at every start
        // Without the check above, an unchanged card would let this restore pass without doing
        // anything.
        w.menuAction(QStringLiteral("restoreCard3"))->trigger();
        QCOMPARE(captionsOfCard(w, 3), savedCard);
    }

    // Saving one card over a file past 1 MB lost the file's end; now the save is refused.
    void savingOverAFileTooLargeToReadWholeIsRefused() {
        WindowFixture f;
        const QString path = QDir(f.parts.dataDir.path()).filePath(kSavedCardsFileName);
        // 2 << 20 is 2,097,152 bytes of '7', over the 1 MB limit, followed by a slot line near the
        // end that a partial read would lose.
        const QByteArray before = QByteArray(2 << 20, '7') + "\r\nslot 2\r\n";
        writeFile(path, before);
        f.window.menuAction(QStringLiteral("saveCard2"))->trigger();
        // Exactly one message, naming the file with native separators, and the file byte for byte
        // as it was.
        QCOMPARE(f.window.messages.size(), 1);
        QVERIFY(f.window.messages.at(0).contains(QDir::toNativeSeparators(path)));
        QVERIFY(contents(path) == before);
    }

    // Settings that could not be written at Exit were lost without a word.
    void exitSaysOnceWhenTheSettingsCannotBeWritten() {
        TestWindow::Parts parts;
        const QString path = QDir(parts.settingsDir.path()).filePath(kSettingsFileName);
        QVERIFY(QDir().mkdir(path)); // a folder in the file's place: not even root can write it
        TestWindow w(parts, &parts.bridge);
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool endedBeforeTheMessage = false;
        // Records whether the window had already ended when the message came, so the test can
        // require the message to appear before exit finishes.
        w.onMessage = [&](const QString&) { endedBeforeTheMessage = w.ended; };
        w.menuAction(QStringLiteral("exit"))->trigger();
        // Exactly one message, with the settings path in native separators.
        QCOMPARE(w.messages,
                 QStringList{QStringLiteral("Your settings were not saved: the file %1 could not "
                                            "be written.")
                                 .arg(QDir::toNativeSeparators(path))});
        QVERIFY(!endedBeforeTheMessage);
        QVERIFY(w.ended);
    }

    // A name pasted into the host box with its line end, or a host name from the chat with a
    // lone line feed, went through Window Title into the settings file over two lines; every
    // later setting shifted, and the next start switched jackpot auto call on by itself.
    void controlCharactersNeverReachTheTitleOrTheSettings_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // what the host box and the game hold afterwards

        QTest::newRow("pasted with its line end") << "paste"
                                                  << "Ann\n"
                                                  << "Ann";
        QTest::newRow("pasted over two lines") << "paste"
                                               << "Ann\r\nBob"
                                               << "AnnBob";
        // The tab inside the commit string and the trailing line feed are both dropped, leaving
        // "Ann".
        QTest::newRow("typed through an input method") << "input method"
                                                       << "A\tnn\n"
                                                       << "Ann";
        // The host name is the text after "YOUR HOST IS" on the second line, with the trailing
        // space and CR LF removed, which gives "Sam".
        QTest::newRow("host from the chat after a lone line feed")
            << "chat"
            << "Ann:  hello\nSam:  YOUR HOST IS Sam \r\n"
            << "Sam";
    }
    void controlCharactersNeverReachTheTitleOrTheSettings() {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, name);
        TestWindow::Parts parts;
        {
            TestWindow w(parts, &parts.bridge);
            w.start();
            // Waits for the window to be active, not only exposed, before sending paste and input
            // method events to the host box.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            if (how == QLatin1String("paste")) {
                QApplication::clipboard()->setText(text);
                w.hostBox()->paste();
            } else if (how == QLatin1String("input method")) {
                QInputMethodEvent typed;
                typed.setCommitString(text);
                QApplication::sendEvent(w.hostBox(), &typed);
            } else {
                // The bridge hands this text to the game as chat, and clicking the host button
                // makes the game take the host name from it.
                parts.bridge.chatText = text.toLatin1();
                QTest::mouseClick(w.hostButton(), Qt::LeftButton);
            }
            QCOMPARE(w.hostBox()->text(), name);
            QCOMPARE(w.game().chat().hostName, name);

            w.menuAction(QStringLiteral("windowTitle"))->trigger();
            QCOMPARE(w.windowTitle(), name + QStringLiteral("'s Card"));
            w.menuAction(QStringLiteral("exit"))->trigger();
            QVERIFY(w.ended);
        }

        TestWindow w(parts, &parts.bridge);
        w.start();
        QCOMPARE(w.windowTitle(), name + QStringLiteral("'s Card"));
        // These are the values of the settings stored after the title. If a line break in the
        // title had shifted the lines, one of them would read another setting's value and fail
        // here.
        QCOMPARE(w.game().settings().markerColourText, QStringLiteral("33023"));
        QVERIFY(!w.menuAction(QStringLiteral("bingoAutoCall"))->isChecked());
        QVERIFY(!w.menuAction(QStringLiteral("jackpotAutoCall"))->isChecked());
        QVERIFY(w.menuAction(QStringLiteral("markInterval10"))->isChecked());
    }
};

QTEST_MAIN(StorageWindowTest)
#include "test_storage_window.moc"
