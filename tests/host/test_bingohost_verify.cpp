// SPDX-License-Identifier: GPL-3.0-or-later
// bingohost --verify, and the page that tells players how to check a draw themselves: its test
// vectors are what the program prints, and so are its Python lines.
#include "support/files.h"
#include "support/program_run.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a program printed, line by line.
QStringList linesOf(const ProgramRun& run) {
    // Output that ends with a newline leaves an empty last element. Indexes 0, 1 and 2 are still
    // the first three printed lines, and value() gives an empty string for a line that was not
    // printed.
    return run.out.split(u'\n');
}

// --verify always comes first, then the seed, the game and an optional commitment.
ProgramRun verify(const QStringList& arguments) {
    return runProgram(QStringLiteral(BINGOHOST_PROGRAM),
                      QStringList{QStringLiteral("--verify")} + arguments);
}

// The first fenced block of a kind in the page, without its fences.
QString block(const QString& page, const QString& kind) {
    // The non-greedy .*? with DotMatchesEverythingOption stops at the first closing fence, so only
    // the first block of that kind is taken. For kind "python" the pattern is ```python\n(.*?)```,
    // and a page without such a block gives an empty string.
    const QRegularExpression fenced(QStringLiteral("```%1\\n(.*?)```").arg(kind),
                                    QRegularExpression::DotMatchesEverythingOption);
    return fenced.match(page).captured(1);
}

struct Vector {
    QString seed;
    QString game;
    QString commitmentLine;
    QString orderLine;
};

// "seed S game G", then the commitment line and the order line, a blank line between vectors.
QList<Vector> vectorsIn(const QString& page) {
    QList<Vector> vectors;
    // The heading must fill the whole line: a lowercase hex seed and a decimal game number.
    const QRegularExpression heading(QStringLiteral("^seed ([0-9a-f]+) game ([0-9]+)$"));
    const QStringList lines = block(page, QStringLiteral("text")).split(u'\n');
    // The bound i + 2 < size guarantees that the two lines after a heading exist. A heading on one
    // of the block's last two lines is not read.
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        const QRegularExpressionMatch match = heading.match(lines.at(i));
        if (match.hasMatch()) {
            vectors.append(
                {match.captured(1), match.captured(2), lines.at(i + 1), lines.at(i + 2)});
        }
    }
    return vectors;
}

QString pageText() {
    // FAIR_DRAWS_PAGE is a macro naming the page's file, and the page is read as UTF-8.
    return QString::fromUtf8(contents(QStringLiteral(FAIR_DRAWS_PAGE)));
}

} // namespace

class BingoHostVerifyTest : public QObject {
    Q_OBJECT

private slots:
    void thePagesVectorsAreWhatBingohostAndThePythonLinesPrint() {
        const QString page = pageText();
        const QList<Vector> vectors = vectorsIn(page);
        // With no vectors the loop below would check nothing and still pass.
        QVERIFY(!vectors.isEmpty());
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is missing: scripts/setup.sh --tests installs it");
        QTemporaryDir dir;
        const QString script = QDir(dir.path()).filePath(QStringLiteral("draw.py"));
        writeFile(script, block(page, QStringLiteral("python")).toUtf8());

        for (const Vector& vector : vectors) {
            // The commitment is the last space-separated word of the page's commitment line. The
            // host is given the page's own commitment and must say it matches.
            const QString commitment = vector.commitmentLine.section(u' ', -1);
            const ProgramRun host = verify({vector.seed, vector.game, commitment});
            const QStringList said = linesOf(host);
            QCOMPARE(host.exitCode, 0);
            QCOMPARE(said.value(0), vector.commitmentLine);
            QCOMPARE(said.value(1), vector.orderLine);
            QVERIFY2(said.value(2).startsWith(QStringLiteral("The commitment given matches")),
                     qPrintable(said.value(2)));

            // The Python block gets only the seed and the game, with no commitment.
            const ProgramRun lines = runProgram(python, {script, vector.seed, vector.game});
            QCOMPARE(lines.exitCode, 0);
            // mid(0, 2) compares only the commitment and order lines. The host's third line, the
            // verdict, has no Python counterpart.
            QCOMPARE(linesOf(lines).mid(0, 2), said.mid(0, 2));
        }
    }

    void theCommitmentDecidesTheExitCode_data() {
        QTest::addColumn<QStringList>("commitment");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("verdict");
        // The data function and the test function both take the page's second vector, so each
        // reads the page again.
        const Vector vector = vectorsIn(pageText()).value(1);
        const QString sealed = vector.commitmentLine.section(u' ', -1);
        QString other = sealed;
        // Flipping the first character between '0' and '1' gives a commitment of the same length
        // that differs from the sealed one. For example, a leading 'a' becomes '0' and a leading
        // '0' becomes '1'.
        other[0] = other[0] == u'0' ? u'1' : u'0';
        // The sealed commitment must still match in capitals, so the comparison ignores letter
        // case.
        QTest::newRow("the sealed one, in capitals")
            << QStringList{sealed.toUpper()} << 0 << "The commitment given matches";
        QTest::newRow("another one")
            << QStringList{other} << 1 << "The commitment given does NOT match";
        // With no commitment the exit code is still 0; only a commitment that does not match gives
        // 1.
        QTest::newRow("none") << QStringList{} << 0 << "No commitment given";
    }
    void theCommitmentDecidesTheExitCode() {
        QFETCH(QStringList, commitment);
        QFETCH(int, exitCode);
        QFETCH(QString, verdict);
        const Vector vector = vectorsIn(pageText()).value(1);
        const ProgramRun host = verify(QStringList{vector.seed, vector.game} + commitment);
        const QStringList said = linesOf(host);
        QCOMPARE(host.exitCode, exitCode);
        QCOMPARE(said.value(0), vector.commitmentLine);
        // The verdict is always the third printed line.
        QVERIFY2(said.value(2).startsWith(verdict), qPrintable(said.value(2)));
    }
};

QTEST_GUILESS_MAIN(BingoHostVerifyTest)
#include "test_bingohost_verify.moc"
