// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/files.h"
#include "support/test_game.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class LifecycleTest : public QObject {
    Q_OBJECT
private slots:
    void startUpWithoutSettingsGivesTheDefaults() {
        TestGame t;
        Game& game = t.start();
        const Model& m = game.model();
        QCOMPARE(m.window.caption, QStringLiteral("Kobi Lask Bingo"));
        QCOMPARE(m.window.width, 2600);
        QCOMPARE(m.window.height, 9100);
        QVERIFY(!m.window.top && !m.window.left);
        QCOMPARE(m.markerColourText, QStringLiteral("33023"));
        QCOMPARE(m.lineColourText, QStringLiteral("16711680"));
        QCOMPARE(m.markInterval, 10);
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(m.intervalItem(i).checked, i == 10);
        }
        QVERIFY(!m.bingoAutoCall.checked && !m.jackpotAutoCall.checked);
        QCOMPARE(m.bingoAutoCall.caption, QStringLiteral("Bingo Auto Call OFF"));
        QCOMPARE(m.jackpotAutoCall.caption, QStringLiteral("Jackpot Auto Call OFF"));
        for (int h = 1; h <= Board::kHeaders; ++h) {
            QCOMPARE(m.board.header(h).caption, QString(QStringLiteral("BINGO")[(h - 1) % 5]));
            QCOMPARE(m.board.header(h).background, kGrey);
            QCOMPARE(m.board.header(h).toolTip,
                     QStringLiteral("You may drag the 'B' to another card to change card order"));
        }
        for (int n = 1; n <= Board::kCells; ++n) {
            const CardCell& cell = m.board.cell(n);
            QCOMPARE(cell.foreground, kBlack);
            QCOMPARE(cell.background, Board::isFreeSpot(n) ? Colour(0x0080FF) : kWhite);
            QCOMPARE(cell.caption.isEmpty(), Board::isFreeSpot(n));
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(m.board.checkBox(c).caption, QStringLiteral("Select Card %1").arg(c));
            QVERIFY(!m.board.checkBox(c).checked);
            QCOMPARE(m.board.bHeaderColour(c), kGrey);
        }
        QCOMPARE(m.hostName, QString());
        QCOMPARE(m.bingoGame, QStringLiteral(" None"));
        QCOMPARE(m.jackpotGame, QStringLiteral("None"));
        QCOMPARE(m.calledCountCaption, QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(m.autoMarkCaption, QStringLiteral("Start Auto Mark"));
        QCOMPARE(m.bingoButtonCaption, QStringLiteral("BINGO!!"));
        QCOMPARE(m.jackpotButtonCaption, QStringLiteral("JACKPOT!!"));
        QCOMPARE(m.callText(7), QStringLiteral(" B - 7 "));
        QCOMPARE(m.callText(75), QStringLiteral(" O - 75 "));
        QVERIFY(t.ui.messages.empty());
        QCOMPARE(t.log.mid(0, 2), (QStringList{"InitDDE", "DapiRegister"}));
        QCOMPARE(t.bridge.lastTitle, QByteArray("Kobi Lask Bingo Card"));
        // The heights the cards shown menu gives the window.
        t.game().showCards(1);
        QCOMPARE(m.window.height, 4000);
        t.game().showCards(4);
        QCOMPARE(m.window.height, 9100);
    }

    void startUpWithoutBridgeSaysSoOnceAndGoesOn() {
        TestGame t(false);
        t.start();
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kNoBridgeMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QVERIFY(!t.model().board.cell(1).caption.isEmpty());
        t.game().callBingo(); // sends nowhere, and does not crash
        t.game().exitCommand();
        QVERIFY(t.ui.ended);
    }

    // A hand-edited settings file can hold anything as the marker colour.
    void startUpWithAMarkerColourThatIsNoNumberPaintsTheDefault() {
        TestGame t;
        writeFile(t.settingsPath(), "100\r\n200\r\n9100\r\nKobi Lask Bingo\r\norange\r\n"
                                    "16711680\r\nFalse\r\nFalse\r\n10\r\n");
        t.start();
        QCOMPARE(t.model().markerColourText, QStringLiteral("orange"));
        for (int card = 1; card <= Board::kCards; ++card) {
            QCOMPARE(t.model().board.cell(Board::cellAt(card, 13)).background,
                     kDefaultMarkerColour);
        }
        QCOMPARE(t.model().board.cell(12).background, kWhite);
        QCOMPARE(t.model().intervalItem(10).checked, true);
        QVERIFY(t.ui.messages.empty());
    }

    void exitWhileAutoMarkRunsIsRefused() {
        TestGame t;
        t.start();
        t.model().autoMarkCaption = QStringLiteral("Stop Auto Mark");
        t.game().exitCommand();
        QCOMPARE(t.model().autoMarkCaption, QStringLiteral("Start Auto Mark"));
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text,
                 QStringLiteral("Please wait while I stop Auto Mark. Then Click 'Exit' again."));
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QVERIFY(!t.ui.hidden && !t.ui.ended);
        QVERIFY(!t.log.contains(QStringLiteral("DapiUnregister")));
    }

    // A run killed in the middle of a save left the unfinished copy beside the file for ever.
    // Start-up removes such copies of its own files, and nothing else: it once took a player's
    // "VOVodav.sav.backup" for one.
    void startUpRemovesUnfinishedSavesOnly_data() {
        QTest::addColumn<QString>("folder"); // "settings" or "working"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "folder" or "link" (to a file elsewhere)
        QTest::addColumn<bool>("removed");

        QTest::newRow("unfinished settings") << "settings"
                                             << ".VOVodav.ini.partial-aBcDeF"
                                             << "file" << true;
        QTest::newRow("unfinished saved cards") << "working"
                                                << ".VOVodav.sav.partial-Qx1bZz"
                                                << "file" << true;
        QTest::newRow("unfinished scratch file") << "working"
                                                 << ".temp.tmp.partial-XyZabc"
                                                 << "file" << true;
        QTest::newRow("unfinished options") << "settings"
                                            << ".bingocard.ini.partial-k2Lm9Q"
                                            << "file" << true;
        QTest::newRow("lock of unfinished options") << "settings"
                                                    << ".bingocard.ini.partial-k2Lm9Q.lock"
                                                    << "file" << true;
        QTest::newRow("stale lock of unfinished options")
            << "settings"
            << ".bingocard.ini.partial-k2Lm9Q.lock.rmlock"
            << "file" << true;
        QTest::newRow("the settings file") << "settings"
                                           << "VOVodav.ini"
                                           << "file" << false;
        QTest::newRow("the saved cards file") << "working"
                                              << "VOVodav.sav"
                                              << "file" << false;
        QTest::newRow("the options file") << "settings"
                                          << "bingocard.ini"
                                          << "file" << false;
        QTest::newRow("a backup") << "working"
                                  << "VOVodav.sav.bak"
                                  << "file" << false;
        QTest::newRow("a backup of six letters") << "working"
                                                 << "VOVodav.sav.backup"
                                                 << "file" << false;
        QTest::newRow("settings kept aside") << "settings"
                                             << "VOVodav.ini.oldest"
                                             << "file" << false;
        QTest::newRow("a copy of the scratch file") << "working"
                                                    << "temp.tmp.XyZabc"
                                                    << "file" << false;
        QTest::newRow("the mark without its dot") << "working"
                                                  << "VOVodav.sav.partial-abcdef"
                                                  << "file" << false;
        QTest::newRow("another case") << "working"
                                      << ".vovodav.sav.partial-abcdef"
                                      << "file" << false;
        QTest::newRow("another file's copy") << "working"
                                             << ".notes.txt.partial-abcdef"
                                             << "file" << false;
        QTest::newRow("settings copy in the working folder") << "working"
                                                             << ".VOVodav.ini.partial-abcdef"
                                                             << "file" << false;
        QTest::newRow("saved cards copy in the settings folder") << "settings"
                                                                 << ".VOVodav.sav.partial-abcdef"
                                                                 << "file" << false;
        QTest::newRow("a folder") << "working"
                                  << ".VOVodav.sav.partial-abcdef"
                                  << "folder" << false;
        QTest::newRow("a link") << "working"
                                << ".VOVodav.sav.partial-abcdef"
                                << "link" << false;
    }
    void startUpRemovesUnfinishedSavesOnly() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        TestGame t;
        const QDir dir(folder == QLatin1String("settings") ? t.settingsDir.path()
                                                           : t.dataDir.path());
        const QString path = dir.filePath(name);
        QTemporaryDir elsewhere;
        const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("target"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(dir.mkdir(name));
        } else if (kind == QLatin1String("link")) {
            writeFile(target, "keep");
            QVERIFY(QFile::link(target, path));
        } else {
            writeFile(path, "1\r\n");
        }
        t.start();
        QCOMPARE(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path), removed);
        if (kind == QLatin1String("link")) {
            QCOMPARE(contents(target), QByteArray("keep"));
        }
    }

    void exitAtRestClosesInOrder() {
        TestGame t;
        t.start();
        t.log.clear();
        t.game().exitCommand();
        QCOMPARE(t.log, (QStringList{"hide", "DapiUnregister", "KillDDE", "end process"}));
    }
};

QTEST_GUILESS_MAIN(LifecycleTest)
#include "test_lifecycle.moc"
