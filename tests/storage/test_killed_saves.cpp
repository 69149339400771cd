// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_versions.h"
#include "support/files.h"
#include "support/test_game.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

namespace {

// The two versions of every file that keep_saving writes in turn, as written whole.
QMap<QString, QSet<QByteArray>> wholeVersions() {
    // Maps each of the three file names to the set of whole contents that file can have after a
    // complete save; a file read after a kill must equal one of them.
    QMap<QString, QSet<QByteArray>> versions;
    // The two passes write the two versions that keep_saving alternates between; each pass runs in
    // its own fresh temporary folder, so neither version is built on files left by the other.
    for (const bool odd : {false, true}) {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        saveVersion(folder, odd);
        for (const QString& name : {kPreferencesFileName, kSettingsFileName, kChatChoiceFileName}) {
            // A set is used because a file can come out the same in both versions; it then holds
            // one entry and the check below still works.
            versions[name].insert(contents(folder.filePath(name)));
        }
    }
    return versions;
}

} // namespace

class KilledSavesTest : public QObject {
    Q_OBJECT
private slots:
    // Saves killed midway broke no file, but left the options file's lock and temporary files
    // beside it for good.
    void savesKilledMidwayLeaveWholeFilesAndStartUpClearsWhatIsLeft() {
        const QMap<QString, QSet<QByteArray>> versions = wholeVersions();
        TestGame t;
        const QDir folder(t.settingsDir.path());
        // The fixed seed makes the sequence of delays, and so the kill points, the same on every
        // run.
        QRandomGenerator random(2024);
        int killedMidway = 0;
        int kill = 0;
        // Stops after 100 kills, or sooner once 50 of them have landed in the middle of a save,
        // whichever comes first.
        for (; kill < 100 && killedMidway < 50; ++kill) {
            QProcess saver;
            saver.start(besideTests(QStringLiteral("keep_saving")), {folder.path()});
            // Waiting for the saver's first output makes sure it is running before the delay
            // starts counting; ten seconds is the limit.
            QVERIFY2(saver.waitForReadyRead(10000), qPrintable(saver.errorString()));
            // bounded(20000) gives 0 to 19999 microseconds, so the kills land at varying points of
            // a save.
            QThread::usleep(random.bounded(20000));
            saver.kill();
            QVERIFY(saver.waitForFinished(10000));

            // Hidden and System are included so that lock and temporary files starting with a dot
            // are listed too.
            const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
            // Any name outside the three known files is something a save left behind, so this kill
            // counts as midway; the bool adds 0 or 1.
            killedMidway += std::any_of(names.begin(), names.end(), [&](const QString& name) {
                return !versions.contains(name);
            });
            // Each of the three files must hold one of its whole versions; a torn or mixed file
            // fails, and the message names it.
            for (auto file = versions.begin(); file != versions.end(); ++file) {
                QVERIFY2(file.value().contains(contents(folder.filePath(file.key()))),
                         qPrintable(file.key()));
            }
        }
        // Otherwise every kill came between two saves, and the test shows nothing.
        QVERIFY(killedMidway > 0);
        qInfo("%d kills, %d of them in the middle of a save", kill, killedMidway);

        // Start-up is what must remove the leftovers, so the folder is listed only after it.
        t.start();
        readChatChoice(folder.path());
        const QStringList left = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        // Comparing as sets ignores listing order; any lock or temporary file still there makes
        // the sets differ.
        QCOMPARE(QSet<QString>(left.begin(), left.end()),
                 QSet<QString>({kPreferencesFileName, kSettingsFileName, kChatChoiceFileName}));
    }
};

QTEST_GUILESS_MAIN(KilledSavesTest)
#include "test_killed_saves.moc"
