// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"
#include "support/files.h"
#include "write_limit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    // Besides all on and all off, each option is on alone, so a key read into or written from the
    // wrong field shows up as a mismatch.
    void everyOptionSurvivesWriteAndRead_data() {
        QTest::addColumn<bool>("showCalledNumbers");
        QTest::addColumn<bool>("checkBeforeHandClaim");
        QTest::addColumn<bool>("registerAgain");
        QTest::newRow("all on") << true << true << true;
        QTest::newRow("window only") << true << false << false;
        QTest::newRow("check only") << false << true << false;
        QTest::newRow("register again only") << false << false << true;
        QTest::newRow("all off") << false << false << false;
    }
    void everyOptionSurvivesWriteAndRead() {
        QFETCH(bool, showCalledNumbers);
        QFETCH(bool, checkBeforeHandClaim);
        QFETCH(bool, registerAgain);
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        // Fields not set here keep their defaults, so the comparison covers them too.
        Preferences written;
        written.showCalledNumbers = showCalledNumbers;
        written.checkBeforeHandClaim = checkBeforeHandClaim;
        written.registerAgainAtEachNewGame = registerAgain;

        QVERIFY(writePreferences(path, written));
        // The whole struct is compared, so every field must come back as it was written.
        QCOMPARE(readPreferences(path), written);
    }

    // Speech keeps its keys only while they differ from the defaults: a player who turns it on
    // and off again is back at the file of one who never did.
    void theSpeechChoicesSurviveWriteAndReadAndGoWhenBackAtTheDefaults() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        // The file written for the defaults is kept as the baseline for the last check.
        QVERIFY(writePreferences(path, Preferences()));
        const QByteArray untouched = contents(path);
        Preferences speaking;
        speaking.speakCalls = true;
        speaking.speechVoice = QStringLiteral("kal16");
        speaking.speechRate = -40;
        speaking.speechVolume = 25;
        QVERIFY(writePreferences(path, speaking));
        QCOMPARE(readPreferences(path), speaking);
        // Within [Speech] the keys appear in alphabetical order (Rate, SpeakCalls, Voice, Volume)
        // with line-feed ends.
        QVERIFY(contents(path).contains("[Speech]\nRate=-40\nSpeakCalls=true\nVoice=kal16\n"
                                        "Volume=25\n"));
        QVERIFY(writePreferences(path, Preferences()));
        // Writing the defaults again must give the baseline byte for byte, so the [Speech] group
        // must be gone entirely.
        QCOMPARE(contents(path), untouched);
    }

    // Each row is file content that must read back as the default preferences.
    void whatCannotBeReadLeavesTheDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("no such keys") << QByteArray("[Options]\nZoom=2\n");
        QTest::newRow("keys outside their group") << QByteArray("ShowCalledNumbers=true\n");
        QTest::newRow("not true or false")
            << QByteArray("[Options]\nShowCalledNumbers=yes\nCheckBeforeHandClaim=1\n");
        // SpeakCalls=on is not true or false, and per the row name, rate 33 and volume 0 are not
        // offered by the menu; none of the three may be taken.
        QTest::newRow("speech values the menu does not offer")
            << QByteArray("[Speech]\nSpeakCalls=on\nRate=33\nVolume=0\n");
        // The explicit length of 9 keeps the embedded NULs, which a plain C-string constructor
        // would cut at the first one.
        QTest::newRow("not text at all") << QByteArray("\x00\xff[\x01=\x02\n\x00", 9);
    }
    void whatCannotBeReadLeavesTheDefaults() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        writeFile(path, bytes);
        QCOMPARE(readPreferences(path), Preferences());
        // A file that does not exist also reads as the defaults.
        QCOMPARE(readPreferences(dir.filePath(QStringLiteral("missing.ini"))), Preferences());
    }

    void handEditedValuesAreReadAsTheyWouldBeWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        // CR LF line ends, spaces around '=' and a capitalised True must all be accepted; only
        // showCalledNumbers differs from the defaults in the expected result.
        writeFile(path, "[Options]\r\nShowCalledNumbers = True\r\nCheckBeforeHandClaim=false\r\n");
        Preferences expected;
        expected.showCalledNumbers = true;
        QCOMPARE(readPreferences(path), expected);
    }

    void keysOfANewerVersionStayWhenWriting() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        // Contrast is a key this code does not know; it sits in the same [Options] group that is
        // written.
        writeFile(path, "[Options]\nContrast=High\n");
        QVERIFY(writePreferences(path, Preferences()));
        // The unknown key survives the write alongside the keys that were written.
        QVERIFY(contents(path).contains("Contrast=High"));
        QVERIFY(contents(path).contains("ShowCalledNumbers=false"));
    }

    // Files written before keep their bytes when written again, and nothing is left beside them.
    void theFileKeepsItsLayoutAndLeavesNothingBesideIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        Preferences preferences;
        preferences.showCalledNumbers = true;
        preferences.zoomPercent = 150;
        QVERIFY(writePreferences(path, preferences));
        // Keys come out in alphabetical order under [Options] with line-feed ends; Sounds=true
        // appears although only two fields were set, and zoomPercent 150 is written as Zoom=150.
        const QByteArray layout("[Options]\nCheckBeforeHandClaim=false\n"
                                "RegisterAgainAtEachNewGame=false\nShowCalledNumbers=true\n"
                                "Sounds=true\nZoom=150\n");
        QCOMPARE(contents(path), layout);
        // Writing the same preferences a second time must not change a single byte.
        QVERIFY(writePreferences(path, preferences));
        QCOMPARE(contents(path), layout);
        // Only the preferences file may remain: no temporary or lock file beside it, including
        // ones starting with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{kPreferencesFileName});
    }

    void aFolderInThePlaceOfTheFileIsNeitherReadNorWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        // A folder now occupies the path where the file would go.
        QVERIFY(QDir(dir.path()).mkdir(kPreferencesFileName));
        QCOMPARE(readPreferences(path), Preferences());
        Preferences on;
        on.showCalledNumbers = true;
        // The write must report failure and leave the folder where it is rather than replace it.
        QVERIFY(!writePreferences(path, on));
        QVERIFY(QFileInfo(path).isDir());
    }

    void failedWriteKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kPreferencesFileName);
        Preferences on;
        on.showCalledNumbers = true;
        on.checkBeforeHandClaim = true;
        QVERIFY(writePreferences(path, on));
        const QByteArray before = contents(path);
        {
            // The limit lives only inside these braces, so the contents check below runs without
            // it.
            const WriteLimit full(10);
            QVERIFY(!writePreferences(path, Preferences()));
        }
        // After the failed write, the file still holds exactly what the earlier successful write
        // left.
        QCOMPARE(contents(path), before);
    }
};

QTEST_GUILESS_MAIN(PreferencesTest)
#include "test_preferences.moc"
