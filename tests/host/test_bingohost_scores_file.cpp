// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/scores_file.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Tests ScoresFile's write and read against files in a temporary directory. A write replaces
// whatever the file held with a header line and one "name wins" line per entry, leaves no other
// file behind, and reads back equal with no problem reported. Reads are checked on blank,
// malformed, repeated and non-UTF-8 lines, on a missing file and on one past kMaxBytes, each for
// what comes back and whether a problem is set.
class BingoHostScoresFileTest : public QObject {
    Q_OBJECT

private slots:
    void winsAreWrittenWholeAndReadBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wins.txt"));
        writeFile(path, "old contents\n");
        // Players known by their accounts beside those known by their nicks.
        const Scores scores{{"Ann", 3}, {"Bob", 1}, {"Zoë", 12}, {"account:ann", 5}};
        QString problem;
        QVERIFY(ScoresFile::write(path, scores, &problem));
        QCOMPARE(contents(path),
                 QByteArray("# bingohost: wins per nick, and per account as account:NAME\n"
                            "Ann 3\nBob 1\nZo\xc3\xab 12\naccount:ann 5\n"));
        QVERIFY(ScoresFile::read(path, &problem) == scores);
        QVERIFY(problem.isEmpty());
        // Nothing but the file itself is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("wins.txt")});
    }

    void aFileThatCannotBeWrittenIsReported() {
        QTemporaryDir dir;
        QString problem;
        // The directory's own path is not a writable file, so the write fails with a reason, and
        // the directory must still exist afterwards.
        QVERIFY(!ScoresFile::write(dir.path(), {{"Ann", 1}}, &problem));
        QVERIFY(!problem.isEmpty());
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    void readingSkipsWhatIsNotANickAndItsWins_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("windows line ends and blanks")
            << QByteArray("Ann 3\r\n\r\n  Bob\t 1  \r\n") << QStringList{"Ann 3", "Bob 1"};
        // Each Ann line fails a different way (comment, no count, non-number, negative, zero,
        // extra field, too large for the count), so only "Cy 2" survives.
        QTest::newRow("malformed lines")
            << QByteArray("# Ann 9\nAnn\nAnn x\nAnn -1\nAnn 0\nAnn 2 3\nAnn 99999999999\nCy 2\n")
            << QStringList{"Cy 2"};
        QTest::newRow("the later line of a nick counts")
            << QByteArray("Ann 1\nAnn 4\n") << QStringList{"Ann 4"};
        // Undecodable bytes become replacement characters, so the line is kept under a changed
        // name rather than dropped.
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("\xff\xfe 1\nAnn 2\n")
            << QStringList{"Ann 2", "\xef\xbf\xbd\xef\xbf\xbd 1"};
    }

    void readingSkipsWhatIsNotANickAndItsWins() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wins.txt"));
        writeFile(path, bytes);
        QString problem;
        QStringList lines;
        for (const auto& [nick, wins] : ScoresFile::read(path, &problem)) {
            lines << QString::fromStdString(nick) + u' ' + QString::number(wins);
        }
        // Sorting makes the comparison independent of the order read yields its entries.
        lines.sort();
        QCOMPARE(lines, read);
        QVERIFY(problem.isEmpty());
    }

    void aMissingFileIsNoWinsAndAHugeOneIsNotRead() {
        QTemporaryDir dir;
        QString problem;
        QVERIFY(ScoresFile::read(dir.filePath(QStringLiteral("none.txt")), &problem).empty());
        QVERIFY(problem.isEmpty());

        const QString path = dir.filePath(QStringLiteral("huge.txt"));
        // The valid first line is not read either: past the size limit the whole file is refused
        // and a problem is reported, unlike the missing file above.
        writeFile(path, "Ann 1\n" + QByteArray(ScoresFile::kMaxBytes, '\n'));
        QVERIFY(ScoresFile::read(path, &problem).empty());
        QVERIFY(!problem.isEmpty());
    }
};

QTEST_GUILESS_MAIN(BingoHostScoresFileTest)
#include "test_bingohost_scores_file.moc"
