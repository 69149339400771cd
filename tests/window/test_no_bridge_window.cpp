// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/bridge_loader.h"
#include "core/app_title.h"
#include "support/files.h"
#include "support/test_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The window when the bridge library could not be used: it says why at start-up, and every
// control that needs the chat says that there is no chat connection instead of doing nothing.
class NoBridgeWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Regression: the start-up message only said that the bridge could not be loaded.
    void theStartUpMessageGivesTheLoadersReason() {
        const LoadedBridge refused =
            loadBridgeFrom(besideTests(QStringLiteral("incompletebridge")));
        QVERIFY(!refused.bridge);
        TestWindow::Parts parts;
        TestWindow w(parts, nullptr, refused.error);
        w.start();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].startsWith(ChatSession::kNoBridgeMessage),
                 qPrintable(w.messages[0]));
        QVERIFY2(w.messages[0].contains(QStringLiteral("lacks KillDDE")),
                 qPrintable(w.messages[0]));
        QCOMPARE(w.titles[0], kAppTitle);
    }

    void theProgramWritesTheReasonOnStandardError() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("bingocard"));
        QVERIFY(QFile::copy(besideTests(QStringLiteral("bingocard")), program));
        QVERIFY(QFile::copy(besideTests(QStringLiteral("libincompletebridge.so")),
                            dir.filePath(QStringLiteral("libwadapi.so"))));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(program, {});
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

        // The program then waits on its start-up message box; what it wrote before is enough.
        QByteArray written;
        for (int i = 0; i < 100 && !written.contains('\n'); ++i) {
            process.waitForReadyRead(200);
            written += process.readAllStandardError();
        }
        process.kill();
        process.waitForFinished(10000);
        QVERIFY2(written.contains("could not be loaded"), written.constData());
        QVERIFY2(written.contains("libwadapi.so lacks KillDDE"), written.constData());
    }

    void eachControlThatNeedsTheChatSaysSoOncePerClick_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("Host") << "Host";
        QTest::newRow("Start Auto Mark") << "Start Auto Mark";
        QTest::newRow("BINGO!!") << "BINGO!!";
        QTest::newRow("JACKPOT!!") << "JACKPOT!!";
        QTest::newRow("Register Selected") << "Register Selected";
    }

    // Regression: after the start-up message these did nothing and said nothing, and Register
    // still flashed and captioned the cards "Reg'd".
    void eachControlThatNeedsTheChatSaysSoOncePerClick() {
        QFETCH(QString, control);
        WindowFixture f(false);
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        clickCheckBox(w.checkBoxWidget(1));
        QPushButton* button = nullptr;
        for (QPushButton* b : {w.hostButton(), w.autoMarkButton(), w.bingoButton(),
                               w.jackpotButton(), w.registerButton()}) {
            button = b->text() == control ? b : button;
        }
        QVERIFY(button);
        w.messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(w.messages,
                 (QStringList{ChatSession::kNoBridgeMessage, ChatSession::kNoBridgeMessage}));
        QVERIFY(!f.parts.clock.anyTimerRuns()); // no flash, no pass
        QCOMPARE(button->text(), control);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));
        QCOMPARE(w.checkBoxWidget(1)->text(), QStringLiteral("Select Card 1"));
    }
};

QTEST_MAIN(NoBridgeWindowTest)
#include "test_no_bridge_window.moc"
