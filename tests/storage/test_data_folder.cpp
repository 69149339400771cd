// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/data_folder.h"
#include "storage/saved_cards.h"
#include "support/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// What stands in the working folder under the saved cards' name, when it is not a file's bytes.
const QByteArray kNothing("(no file)");
// These markers are never file contents; each tells the test to make a folder, a pipe or nothing
// under the saved cards' name.
const QByteArray kFolder("(folder)");
const QByteArray kPipe("(pipe)");
} // namespace

// Real folders: the per-user data folder is put in a temporary home through XDG_DATA_HOME.
class DataFolderTest : public QObject {
    Q_OBJECT

    QString dataHome(const QTemporaryDir& home) {
        // Pointing XDG_DATA_HOME at home/share moves the per-user data folder into the temporary
        // home for this test.
        const QString path = QDir(home.path()).filePath(QStringLiteral("share"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
        return path;
    }

private slots:
    // The application name is the subfolder expected under the data home.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("bingocard")); }
    // Unset at the end, so the temporary home does not carry over beyond this test case.
    void cleanupTestCase() { qunsetenv("XDG_DATA_HOME"); }

    void theDataFolderIsThePerUserOneAndIsCreatedWhenMissing() {
        QTemporaryDir home;
        QTemporaryDir working;
        const QString expected = QDir(dataHome(home)).filePath(QStringLiteral("bingocard"));
        // Asking for the location also makes the folder, and it leaves the working folder empty.
        QCOMPARE(defaultDataLocation(working.path()), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(QDir(working.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void savedCardsOfTheWorkingFolderAreCopiedOnce_data() {
        QTest::addColumn<QByteArray>("inWorkingFolder");
        QTest::addColumn<QByteArray>("inDataFolder");
        QTest::addColumn<QByteArray>("expected");
        // The CRLF line ends and the empty line must be copied byte for byte.
        QTest::newRow("copied while the data folder has none")
            << QByteArray("7\r\n\r\nmine\r\n") << kNothing << QByteArray("7\r\n\r\nmine\r\n");
        // When the data folder already has saved cards, the working folder's copy is not used.
        QTest::newRow("the data folder's own cards are kept")
            << QByteArray("7\r\n") << QByteArray("12\r\n") << QByteArray("12\r\n");
        QTest::newRow("nothing to copy") << kNothing << kNothing << kNothing;
        QTest::newRow("a folder of that name is not copied") << kFolder << kNothing << kNothing;
#ifdef Q_OS_UNIX
        // Regression: opening a pipe to copy it would block the start for ever.
        QTest::newRow("a pipe of that name is not read") << kPipe << kNothing << kNothing;
#endif
    }

    void savedCardsOfTheWorkingFolderAreCopiedOnce() {
        QFETCH(QByteArray, inWorkingFolder);
        QFETCH(QByteArray, inDataFolder);
        QFETCH(QByteArray, expected);
        QTemporaryDir home;
        QTemporaryDir working;
        const QString earlier = QDir(working.path()).filePath(kSavedCardsFileName);
        const QString saved =
            QDir(dataHome(home)).filePath(QStringLiteral("bingocard/") + kSavedCardsFileName);
        // Builds the entry the row asks for under the saved cards' name in the working folder.
        if (inWorkingFolder == kFolder) {
            QVERIFY(QDir().mkdir(earlier));
        } else if (inWorkingFolder == kPipe) {
#ifdef Q_OS_UNIX
            // A named pipe with owner read and write rights.
            QCOMPARE(::mkfifo(QFile::encodeName(earlier).constData(), 0600), 0);
#endif
        } else if (inWorkingFolder != kNothing) {
            writeFile(earlier, inWorkingFolder);
        }
        if (inDataFolder != kNothing) {
            // The bingocard folder has to exist before its file can be written.
            QVERIFY(QDir().mkpath(QFileInfo(saved).path()));
            writeFile(saved, inDataFolder);
        }

        // The saved cards' path inside the returned folder must be the one this test prepared.
        QCOMPARE(QDir(defaultDataLocation(working.path())).filePath(kSavedCardsFileName), saved);
        QCOMPARE(contents(saved), expected);
        // When nothing was copied, no file in the working folder is left to check.
        if (inWorkingFolder == kNothing || inWorkingFolder == kFolder || inWorkingFolder == kPipe) {
            return;
        }
        // A copy: the working folder keeps its file. Cards saved there later are not taken.
        QCOMPARE(contents(earlier), inWorkingFolder);
        // After the first start the data folder has its own cards, so this later change must not
        // be copied on the next call.
        writeFile(earlier, "21\r\n");
        defaultDataLocation(working.path());
        QCOMPARE(contents(saved), expected);
    }
};

QTEST_GUILESS_MAIN(DataFolderTest)
#include "test_data_folder.moc"
