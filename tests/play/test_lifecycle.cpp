// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/files.h"
#include "support/test_game.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Each slot builds its own TestGame and starts it, so every check reads only what that one
// start-up and the calls after it produced.
class LifecycleTest : public QObject {
    Q_OBJECT
private slots:
    // No settings file is written before start(), so every value checked here is what start-up
    // falls back to.
    void startUpWithoutSettingsGivesTheDefaults() {
        TestGame t;
        Game& game = t.start();
        QCOMPARE(game.settings().window.caption, QStringLiteral("Kobi Lask Bingo"));
        QCOMPARE(game.settings().window.height, 9100);
        // Both window.top and window.left must come out as zero (false).
        QVERIFY(!game.settings().window.top && !game.settings().window.left);
        QCOMPARE(game.settings().markerColourText, QStringLiteral("33023"));
        QCOMPARE(game.settings().lineColourText, QStringLiteral("16711680"));
        QCOMPARE(game.settings().markInterval, 10);
        QVERIFY(!game.settings().bingoAutoCall.on && !game.settings().jackpotAutoCall.on);
        QVERIFY(!game.settings().bingoAutoCall.everSwitched);
        QVERIFY(!game.settings().jackpotAutoCall.everSwitched);
        // Headers, cells and cards are all numbered from 1 up to and including their k constant.
        for (int h = 1; h <= Board::kHeaders; ++h) {
            QCOMPARE(game.state().board.headerColour(h), kGrey);
        }
        for (int n = 1; n <= Board::kCells; ++n) {
            const CardCell& cell = game.state().board.cell(n);
            // Free spot cells start in a colour of their own and hold number 0; every other cell
            // starts white and holds a non-zero number.
            QCOMPARE(cell.colour(), Board::isFreeSpot(n) ? Colour(0x0080FF) : kWhite);
            QCOMPARE(cell.number == 0, Board::isFreeSpot(n));
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            // The extra parentheses keep the commas of a braced value from splitting QCOMPARE's
            // macro arguments.
            QCOMPARE(game.state().board.card(c).registration, (CardRegistration{}));
            QVERIFY(!game.state().board.card(c).selected);
            QCOMPARE(game.state().board.bHeaderColour(c), kGrey);
        }
        QCOMPARE(game.chat().hostName, QString());
        QCOMPARE(game.state().bingoGame, QStringLiteral(" None"));
        QCOMPARE(game.state().jackpotGame, QStringLiteral("None"));
        QCOMPARE(game.state().called.count(), 0);
        QCOMPARE(game.state().autoMark, AutoMarkState::Stopped);
        QCOMPARE(game.state().claim(ClaimKind::Bingo), ClaimState::Armed);
        QCOMPARE(game.state().claim(ClaimKind::Jackpot), ClaimState::Armed);
        QVERIFY(t.ui.messages.empty());
        // Only the first two log entries are compared: start-up must call InitDDE before
        // DapiRegister.
        QCOMPARE(t.log.mid(0, 2), (QStringList{"InitDDE", "DapiRegister"}));
        QCOMPARE(t.bridge.lastTitle, QByteArray("Kobi Lask Bingo Card"));
        // The heights the cards shown menu gives the window.
        t.game().showCards(1);
        QCOMPARE(game.settings().window.height, 4000);
        t.game().showCards(4);
        QCOMPARE(game.settings().window.height, 9100);
    }

    void startUpWithoutBridgeSaysSoOnceAndGoesOn() {
        // The false argument gives a game whose start-up finds no bridge, as the checks below rely
        // on.
        TestGame t(false);
        t.start();
        // The missing bridge is reported exactly once and start-up carries on: the board is still
        // numbered.
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kNoBridgeMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QVERIFY(t.board().cell(1).number != 0);
        t.game().callBingo(); // sends nowhere, and does not crash
        // Exit still reaches the end of the process without a bridge.
        t.game().exitCommand();
        QVERIFY(t.ui.ended);
    }

    // A hand-edited settings file can hold anything as the marker colour.
    void startUpWithAMarkerColourThatIsNoNumberPaintsTheDefault() {
        TestGame t;
        // The file has nine CRLF-separated lines, and the fifth one, "orange", is not a number.
        writeFile(t.settingsPath(), "100\r\n200\r\n9100\r\nKobi Lask Bingo\r\norange\r\n"
                                    "16711680\r\nFalse\r\nFalse\r\n10\r\n");
        t.start();
        // The text is kept in settings exactly as written, even though it cannot be painted.
        QCOMPARE(t.settings().markerColourText, QStringLiteral("orange"));
        for (int card = 1; card <= Board::kCards; ++card) {
            // Position 13 of every card, found through cellAt, falls back to kDefaultMarkerColour,
            // while board cell 12 stays white and no message is shown.
            QCOMPARE(t.board().cell(Board::cellAt(card, 13)).colour(), kDefaultMarkerColour);
        }
        QCOMPARE(t.board().cell(12).colour(), kWhite);
        QCOMPARE(t.settings().markInterval, 10);
        QVERIFY(t.ui.messages.empty());
    }

    // Refused while the cycle runs; chosen again, even before the pause is over, Exit closes.
    void exitWhileAutoMarkRunsIsRefusedThenClosesWhenChosenAgain() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.game().toggleAutoMark();
        // At 200 ms the cycle is still running when Exit is chosen.
        t.clock.advanceMs(200);
        t.game().exitCommand();
        // The first Exit only moves Auto Mark to Stopping and shows one message. The window stays
        // up and DapiUnregister is not logged, so the bridge stays registered.
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopping);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text,
                 QStringLiteral("Please wait while I stop Auto Mark. Then Click 'Exit' again."));
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QVERIFY(!t.ui.hidden && !t.ui.ended);
        QVERIFY(!t.log.contains(QStringLiteral("DapiUnregister")));

        // At 400 ms in total the second Exit hides and ends, and no second message is added.
        t.clock.advanceMs(200);
        t.game().exitCommand();
        QVERIFY(t.ui.hidden && t.ui.ended);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
    }

    // A run killed in the middle of a save left the unfinished copy beside the file for ever.
    // Start-up removes such copies of its own files, and nothing else: it once took a player's
    // "VOVodav.sav.backup" for one.
    void startUpRemovesUnfinishedSavesOnly_data() {
        // folder picks settingsDir or dataDir, kind picks what is created at name, and removed
        // says whether start-up must leave nothing at that path.
        QTest::addColumn<QString>("folder"); // "settings" or "working"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "folder" or "link" (to a file elsewhere)
        QTest::addColumn<bool>("removed");

        // Every removed row has a leading dot, one of the program's own file names in its own
        // folder, ".partial-" and six characters, optionally followed by ".lock" or
        // ".lock.rmlock".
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
        // Each kept row breaks that shape in one way: no leading dot, different letter case,
        // another file's name, the wrong folder for the name, or an entry that is not a plain
        // file.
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
        // "backup" has six letters, the same length as the random suffix, so matching on length
        // alone would remove this player file.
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
        // The link target lives in a separate temporary folder, so removing a link can be told
        // apart from deleting the file it points to.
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
        // QFileInfo::exists follows links and is false for a dangling one, so isSymLink is checked
        // as well; a path counts as removed only when neither a file nor a link remains.
        QCOMPARE(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path), removed);
        if (kind == QLatin1String("link")) {
            // For link rows the target must keep its contents whatever happens to the link.
            QCOMPARE(contents(target), QByteArray("keep"));
        }
    }

    void exitAtRestClosesInOrder() {
        TestGame t;
        t.start();
        // The log is cleared so that only the steps taken by Exit are compared.
        t.log.clear();
        t.game().exitCommand();
        // At rest, Exit hides the window first, unregisters, then calls KillDDE, and ends the
        // process last.
        QCOMPARE(t.log, (QStringList{"hide", "DapiUnregister", "KillDDE", "end process"}));
    }
};

// The test runs without widgets; its messages and window state go to the TestGame's ui record
// instead.
QTEST_GUILESS_MAIN(LifecycleTest)
#include "test_lifecycle.moc"
