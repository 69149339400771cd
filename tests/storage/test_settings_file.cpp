// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "play/apply_settings.h"
#include "storage/settings_file.h"
#include "support/files.h"
#include "support/test_game.h"
#include "write_limit.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The nine settings as a player would check them, in the order of the file; "system" is the
// system's own placement.
QString settingsOf(const Settings& s) {
    // Top and left are optional; a place is shown only when both are set, otherwise "system".
    const QString place = s.window.top && s.window.left
                              ? QStringLiteral("%1,%2").arg(*s.window.top).arg(*s.window.left)
                              : QStringLiteral("system");
    // Top and left share one entry, so the eight entries joined here cover the nine lines of the
    // file.
    return QStringList{place,
                       QString::number(s.window.height),
                       s.window.caption,
                       s.markerColourText,
                       s.lineColourText,
                       s.bingoAutoCall.on ? QStringLiteral("on") : QStringLiteral("off"),
                       s.jackpotAutoCall.on ? QStringLiteral("on") : QStringLiteral("off"),
                       QString::number(s.markInterval)}
        .join(QStringLiteral(" | "));
}

// What start-up gives when nothing usable is read: system placement and the default height, title,
// colours, switches and interval.
const QString kDefaults =
    QStringLiteral("system | 9100 | Kobi Lask Bingo | 33023 | 16711680 | off | off | 10");

// Joins with CR LF and ends the last line too, as the game writes the file.
QByteArray lines(const QByteArrayList& list) {
    return list.join("\r\n") + "\r\n";
}

// A complete file with line (one-based) replaced; the base has top 1500, left 3000, height 5700,
// bingo True, jackpot False and interval 3.
QByteArray fileWith(int line, const QByteArray& value) {
    QByteArrayList list{"1500", "3000", "5700", "Ann's Card", "255", "65280", "True", "False", "3"};
    list[line - 1] = value;
    return lines(list);
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    void everySettingSurvivesExitAndStart() {
        TestGame first;
        first.start();
        first.settings().window.top =
            1500; // as the window reports its place once it has been moved
        first.settings().window.left = 3000;
        first.settings().window.height = 5700;
        first.settings().window.caption = QStringLiteral("Zoë's Card");
        first.settings().markerColourText = QStringLiteral("255");
        first.settings().lineColourText = QStringLiteral("65280");
        // Both switches start off, so one toggle each turns them on.
        first.game().toggleBingoAutoCall();
        first.game().toggleJackpotAutoCall();
        first.game().chooseMarkInterval(3);
        // Exiting is what writes the settings file.
        first.game().exitCommand();
        QVERIFY(first.ui.ended);
        // The title is written in code page 1252, so the ë becomes the single byte \xEB, and the
        // switches are written as True.
        QCOMPARE(contents(first.settingsPath()),
                 QByteArray("1500\r\n3000\r\n5700\r\nZo\xEB's Card\r\n255\r\n65280\r\n"
                            "True\r\nTrue\r\n3\r\n"));

        TestGame second(true, 777);
        // The first game's file is put in place before the second game starts, so start-up reads
        // it.
        QVERIFY(QFile::copy(first.settingsPath(), second.settingsPath()));
        second.start();
        QCOMPARE(settingsOf(second.settings()),
                 QStringLiteral("1500,3000 | 5700 | Zoë's Card | 255 | 65280 | on | on | 3"));
        QCOMPARE(autoCallCaption(ClaimKind::Bingo, second.settings().bingoAutoCall),
                 QStringLiteral("Bingo Auto Call is ON"));
        QCOMPARE(autoCallCaption(ClaimKind::Jackpot, second.settings().jackpotAutoCall),
                 QStringLiteral("Jackpot Auto Call is ON"));
        // Read before the board is set up: the free spots take the stored marker colour.
        QCOMPARE(second.board().cell(13).colour(), Colour(255));
    }

    // A line break in a text split its line in two and shifted every setting after it: the next
    // start switched jackpot auto call on by itself.
    void controlCharactersNeverReachALineOfTheFile_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("markerColour");
        QTest::addColumn<QString>("lineColour");
        QTest::addColumn<QByteArray>("lines4To6");

        QTest::newRow("line feed after a pasted name")
            << "Ann\n's Card"
            << "255"
            << "65280" << QByteArray("Ann's Card\r\n255\r\n65280");
        QTest::newRow("CR LF inside the title") << "Ann\r\nBob"
                                                << "255"
                                                << "65280" << QByteArray("AnnBob\r\n255\r\n65280");
        // Tab, NUL and DEL are removed as well.
        QTest::newRow("tab, NUL and DEL") << QStringLiteral("A\tn") + QChar(0) + "n\x7F"
                                          << "255"
                                          << "65280" << QByteArray("Ann\r\n255\r\n65280");
        // U+0085 and U+2028 count as line breaks too and are removed.
        QTest::newRow("C1 next line and the Unicode line separator")
            << QStringLiteral("Ann") + QChar(0x85) + QChar(0x2028) + QStringLiteral("Bob") << "255"
            << "65280" << QByteArray("AnnBob\r\n255\r\n65280");
        QTest::newRow("colour texts with line breaks")
            << "Ann"
            << "255\r\n"
            << "\n65280\r" << QByteArray("Ann\r\n255\r\n65280");
    }
    void controlCharactersNeverReachALineOfTheFile() {
        QFETCH(QString, title);
        QFETCH(QString, markerColour);
        QFETCH(QString, lineColour);
        QFETCH(QByteArray, lines4To6);
        TestGame first;
        first.start();
        first.settings().window.caption = title;
        first.settings().markerColourText = markerColour;
        first.settings().lineColourText = lineColour;
        first.game().exitCommand();
        // The first three lines are 0, 0 and 9100 from the placement and height that start-up
        // left.
        QCOMPARE(contents(first.settingsPath()),
                 "0\r\n0\r\n9100\r\n" + lines4To6 + "\r\nFalse\r\nFalse\r\n10\r\n");

        TestGame second;
        QVERIFY(QFile::copy(first.settingsPath(), second.settingsPath()));
        second.start();
        // Splitting the expected lines gives the three cleaned values the second game must show.
        const QStringList values = QString::fromLatin1(lines4To6).split(QStringLiteral("\r\n"));
        // The place comes back as 0,0 rather than system, because the file holds numbers for both.
        QCOMPARE(settingsOf(second.settings()),
                 QStringLiteral("0,0 | 9100 | %1 | %2 | %3 | off | off | 10")
                     .arg(values.at(0), values.at(1), values.at(2)));
    }

    void firstExitWritesTheDefaults() {
        TestGame t;
        t.start();
        t.game().exitCommand();
        // The default title and colours are written as text, and the switches as False.
        QCOMPARE(contents(t.settingsPath()),
                 QByteArray("0\r\n0\r\n9100\r\nKobi Lask Bingo\r\n33023\r\n16711680\r\n"
                            "False\r\nFalse\r\n10\r\n"));
    }

    // What start-up makes of a file; the screen is 28800 x 16200 twips.
    void startUpAppliesTheFile_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file at all
        QTest::addColumn<QString>("expected");

        QTest::newRow("no file") << QByteArray() << kDefaults;
        // An empty file exists but has no lines; like a missing file, it gives the defaults.
        QTest::newRow("empty file") << QByteArray("") << kDefaults;
        QTest::newRow("complete file")
            << fileWith(1, "1500") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("top -300 becomes 0")
            << fileWith(1, "-300") << "0,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        // With the screen 16200 high, a top up to 16200 - 1000 = 15200 is kept; 15201 goes back to
        // 0.
        QTest::newRow("top 1000 twips above the bottom stays")
            << fileWith(1, "15200")
            << "15200,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("top nearer the bottom becomes 0")
            << fileWith(1, "15201") << "0,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        // Likewise, a left up to 28800 - 1000 = 27800 is kept; anything larger, or below 0,
        // becomes 0.
        QTest::newRow("left 1000 twips off the right edge stays")
            << fileWith(2, "27800")
            << "1500,27800 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("left beyond the screen becomes 0")
            << fileWith(2, "40000") << "1500,0 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("left negative becomes 0")
            << fileWith(2, "-1") << "1500,0 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        // Height is capped at the screen's 16200 and raised to at least 4000, the two-card view,
        // down to the smallest 32-bit value.
        QTest::newRow("height up to the screen's")
            << fileWith(3, "16200")
            << "1500,3000 | 16200 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("height beyond the screen is lowered to it")
            << fileWith(3, "2147483647")
            << "1500,3000 | 16200 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("height of the two-card view stays")
            << fileWith(3, "4000") << "1500,3000 | 4000 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("small height is raised to the two-card view")
            << fileWith(3, "300") << "1500,3000 | 4000 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("zero height is raised to the two-card view")
            << fileWith(3, "0") << "1500,3000 | 4000 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("negative height is raised to the two-card view")
            << fileWith(3, "-2147483648")
            << "1500,3000 | 4000 | Ann's Card | 255 | 65280 | on | off | 3";
        // An empty title or one of spaces only falls back to the default, while a title with text
        // keeps its spaces.
        QTest::newRow("title of spaces keeps the default")
            << fileWith(4, "    ")
            << "1500,3000 | 5700 | Kobi Lask Bingo | 255 | 65280 | on | off | 3";
        QTest::newRow("empty title keeps the default")
            << fileWith(4, "") << "1500,3000 | 5700 | Kobi Lask Bingo | 255 | 65280 | on | off | 3";
        QTest::newRow("title with leading spaces is kept whole")
            << fileWith(4, "  Ann ") << "1500,3000 | 5700 |   Ann  | 255 | 65280 | on | off | 3";
        // The bytes are decoded as code page 1252: \xE9 gives é and \x80 gives €.
        QTest::newRow("title in code page 1252")
            << fileWith(4, "Jos\xE9 \x80")
            << "1500,3000 | 5700 | José € | 255 | 65280 | on | off | 3";
        QTest::newRow("colour that is no number is kept as text")
            << fileWith(5, "orange")
            << "1500,3000 | 5700 | Ann's Card | orange | 65280 | on | off | 3";
        // A switch is on only when its trimmed text is "true" in any case; "yes" and "1" leave it
        // off.
        QTest::newRow("switch TRUE")
            << fileWith(7, "TRUE") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("switch true")
            << fileWith(7, "true") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("switch tRuE with spaces")
            << fileWith(7, "  tRuE ")
            << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
        QTest::newRow("switch yes stays off")
            << fileWith(7, "yes") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | off | off | 3";
        QTest::newRow("switch 1 stays off")
            << fileWith(7, "1") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | off | off | 3";
        QTest::newRow("jackpot switch true")
            << fileWith(8, "True") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | on | 3";
        // The interval is held between 1 and 20.
        QTest::newRow("interval 0 becomes 1")
            << fileWith(9, "0") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 1";
        QTest::newRow("interval 35 becomes 20")
            << fileWith(9, "35") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 20";
        QTest::newRow("interval 20 stays")
            << fileWith(9, "20") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 20";
        // Spaces around the numbers are trimmed before they are read.
        QTest::newRow("spaces around numbers")
            << lines({"  1500 ", " 3000", "5700  ", "Ann", "255", "65280", "False", "False", " 7 "})
            << "1500,3000 | 5700 | Ann | 255 | 65280 | off | off | 7";
        QTest::newRow("line feeds only")
            << QByteArray("1500\n3000\n5700\nAnn\n255\n65280\nFalse\nTrue\n4\n")
            << "1500,3000 | 5700 | Ann | 255 | 65280 | off | on | 4";
        // chopped(2) removes the final CR LF; the last line is still read.
        QTest::newRow("no line end after the last line")
            << fileWith(9, "4").chopped(2)
            << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 4";
        // Lines that are missing keep their defaults, while the lines that were read still apply.
        QTest::newRow("three lines")
            << lines({"1500", "3000", "5700"})
            << "1500,3000 | 5700 | Kobi Lask Bingo | 33023 | 16711680 | off | off | 10";
        // One line gives a top but no left, and the place needs both, so the window stays at
        // system placement.
        QTest::newRow("one line moves nothing") << lines({"1500"}) << kDefaults;
        QTest::newRow("lines past the ninth are ignored")
            << fileWith(9, "3") + "junk\r\n"
            << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 3";
    }
    void startUpAppliesTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        TestGame t;
        // A null array means no file at all.
        if (!file.isNull()) {
            writeFile(t.settingsPath(), file);
        }
        t.start();
        QCOMPARE(settingsOf(t.settings()), expected);
        // Start-up reports nothing, whatever the file holds.
        QVERIFY(t.ui.messages.empty());
    }

    // The first line that cannot be read ends the reading; what came before it stays.
    void badFileStopsTheReadingQuietly_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");

        // Reading stops at the first line, so nothing at all is taken.
        QTest::newRow("no number for the top") << fileWith(1, "top") << kDefaults;
        // The number is larger than 2147483647, the largest height accepted above.
        QTest::newRow("top too large for a number") << fileWith(1, "99999999999") << kDefaults;
        QTest::newRow("top with text after the number") << fileWith(1, "1500px") << kDefaults;
        QTest::newRow("top with a decimal point") << fileWith(1, "1500.5") << kDefaults;
        QTest::newRow("no number for the left") << fileWith(2, "") << kDefaults;
        QTest::newRow("no number for the height")
            << fileWith(3, "tall")
            << "1500,3000 | 9100 | Kobi Lask Bingo | 33023 | 16711680 | off | off | 10";
        QTest::newRow("no number for the interval")
            << fileWith(9, "ten") << "1500,3000 | 5700 | Ann's Card | 255 | 65280 | on | off | 10";
        QTest::newRow("title longer than the file may be")
            << fileWith(4, QByteArray(70'000, 'A'))
            << "1500,3000 | 5700 | Kobi Lask Bingo | 33023 | 16711680 | off | off | 10";
        // NUL, \x01 and \x81 are dropped, leaving only ÿ from \xFF; reading goes on to the end.
        QTest::newRow("binary bytes for the title lose their control characters")
            << fileWith(4, QByteArray("\x00\x01\xFF\x81", 4))
            << QStringLiteral("1500,3000 | 5700 | ÿ | 255 | 65280 | on | off | 3");
        // Tab, \x01 and DEL are removed, leaving a single space, and a title of spaces falls back
        // to the default.
        QTest::newRow("title of control characters keeps the default")
            << fileWith(4, "\t\x01 \x7F")
            << "1500,3000 | 5700 | Kobi Lask Bingo | 255 | 65280 | on | off | 3";
        // One 10 MB line holds no line the reader takes.
        QTest::newRow("10 MB without a line end") << QByteArray(10 << 20, '7') << kDefaults;
        QByteArray garbage(10 << 20, '\0');
        for (qsizetype i = 0; i < garbage.size(); ++i) {
            // The bytes are a fixed function of their index, so every run writes the same garbage.
            garbage[i] = static_cast<char>((i * 7919 + (i >> 9)) & 0xFF);
        }
        QTest::newRow("10 MB of garbage") << garbage << kDefaults;
    }
    void badFileStopsTheReadingQuietly() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        TestGame t;
        writeFile(t.settingsPath(), file);
        t.start();
        QCOMPARE(settingsOf(t.settings()), expected);
        QVERIFY(t.ui.messages.empty());
    }

    void settingsThatAreNoFileAreNotRead() {
        TestGame t;
        // A folder where the settings file belongs is not read as settings, and start-up keeps the
        // defaults.
        QVERIFY(QDir(t.settingsDir.path()).mkdir(kSettingsFileName));
        t.start();
        QCOMPARE(settingsOf(t.settings()), kDefaults);
    }

    void separatorIsAddedOnlyWhenMissing_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        // settingsFolderFrom adds '/' only when the path does not already end in one; the root
        // stays "/".
        QTest::newRow("without") << "/home/ann/.config/bingocard"
                                 << "/home/ann/.config/bingocard/";
        QTest::newRow("already there") << "/home/ann/.config/"
                                       << "/home/ann/.config/";
        QTest::newRow("root") << "/"
                              << "/";
    }
    void separatorIsAddedOnlyWhenMissing() {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(settingsFolderFrom(folder), expected);
    }

    void settingsFolderIsThePerUserConfigFolderMadeWhenMissing() {
        QTemporaryDir config;
        // The old value is kept so that it can be restored once the location has been taken.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString folder = defaultSettingsLocation();
        // isNull tells an unset variable from one set to empty, so the environment goes back
        // exactly as it was.
        if (saved.isNull()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", saved);
        }
        // The folder is bingocard under the overriding config folder, and it exists afterwards.
        QCOMPARE(folder, QDir(config.path()).filePath(QStringLiteral("bingocard")));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // Closing must end the process even when the settings cannot be written, after one message
    // that names the file (they were lost without a word before), and a write that fails must
    // leave the settings of the last run as they were.
    void failedWriteKeepsTheOldFileAndStillEnds_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("folder gone") << "folder gone";
        QTest::newRow("a folder in the file's place") << "a folder in the file's place";
        QTest::newRow("disk full midway") << "disk full midway";
    }
    void failedWriteKeepsTheOldFileAndStillEnds() {
        QFETCH(QString, failure);
        TestGame t;
        // This file is read at start and must still be there if the later write fails partway.
        const QByteArray old = fileWith(1, "1500");
        writeFile(t.settingsPath(), old);
        t.start();
        // The caption is changed so that a successful write would differ from the old file.
        t.settings().window.caption = QStringLiteral("Changed");
        std::optional<WriteLimit> limit;
        if (failure == QLatin1String("folder gone")) {
            QVERIFY(t.settingsDir.remove());
        } else if (failure == QLatin1String("a folder in the file's place")) {
            QVERIFY(QFile::remove(t.settingsPath()));
            QVERIFY(QDir(t.settingsDir.path()).mkdir(kSettingsFileName));
        } else {
            limit.emplace(20);
        }
        // A direct write fails first, which shows that the failure is in place before exit tries.
        QVERIFY(!writeSettings(t.settingsPath(), settingsToStore(t.settings())));
        // The log is cleared so that only the steps of the exit are compared.
        t.log.clear();
        t.game().exitCommand();
        limit.reset();
        const QString message = QString::fromLatin1(Game::kSettingsNotSavedMessage)
                                    .arg(QDir::toNativeSeparators(t.settingsPath()));
        // The message naming the file comes after KillDDE and before the process ends.
        QCOMPARE(t.log, (QStringList{"hide", "DapiUnregister", "KillDDE",
                                     QStringLiteral("message: ") + message, "end process"}));
        QCOMPARE(t.ui.messages.at(0).title, kAppTitle);
        // Only the disk-full row leaves a file to compare, and no temporary file may remain beside
        // it.
        if (failure == QLatin1String("disk full midway")) {
            QCOMPARE(contents(t.settingsPath()), old);
            QCOMPARE(QDir(t.settingsDir.path()).entryList(QDir::Files),
                     QStringList{kSettingsFileName});
        }
    }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
