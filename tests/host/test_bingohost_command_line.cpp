#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runHost(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(BINGOHOST_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QString kChat = QStringLiteral("--chat=irc://127.0.0.1:1/bingo");

} // namespace

// The program's command line, run as a user runs it. Nothing here reaches a server: every run
// stops at its options.
class BingoHostCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpListsEveryOptionAndThePasswordVariable() {
        const Run run = runHost({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        for (const char* option :
             {"--chat", "--nick", "--pace", "--wait", "--games", "--jackpot", "--scores", "--sasl",
              "--client-cert", "--help", "--version", "BINGOHOST_IRC_PASSWORD"}) {
            QVERIFY2(run.out.contains(QLatin1StringView(option)), option);
        }
        const Run version = runHost({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith(QStringLiteral("bingohost ")));
    }

    void badValuesAreRefusedWithTheReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no chat") << QStringList{} << QStringLiteral("--chat");
        QTest::newRow("not a chat address")
            << QStringList{QStringLiteral("--chat=http://example.org/bingo")}
            << QStringLiteral("irc://SERVER[:PORT]/CHANNEL");
        QTest::newRow("no channel") << QStringList{QStringLiteral("--chat=irc://127.0.0.1")}
                                    << QStringLiteral("names no channel");
        QTest::newRow("a password in the address")
            << QStringList{QStringLiteral("--chat=irc://host:secret@127.0.0.1/bingo")}
            << QStringLiteral("BINGOHOST_IRC_PASSWORD");
        QTest::newRow("a nick with a blank")
            << QStringList{kChat, QStringLiteral("--nick=Bingo Host")}
            << QStringLiteral("cannot be a nick");
        QTest::newRow("an empty nick")
            << QStringList{kChat, QStringLiteral("--nick=")} << QStringLiteral("Give a nick");
        QTest::newRow("pace no number")
            << QStringList{kChat, QStringLiteral("--pace=fast")} << QStringLiteral("--pace takes");
        QTest::newRow("pace zero")
            << QStringList{kChat, QStringLiteral("--pace=0")} << QStringLiteral("--pace takes");
        QTest::newRow("pace too long")
            << QStringList{kChat, QStringLiteral("--pace=3601")} << QStringLiteral("--pace takes");
        QTest::newRow("wait negative")
            << QStringList{kChat, QStringLiteral("--wait=-1")} << QStringLiteral("--wait takes");
        QTest::newRow("wait not a number")
            << QStringList{kChat, QStringLiteral("--wait=nan")} << QStringLiteral("--wait takes");
        QTest::newRow("games zero")
            << QStringList{kChat, QStringLiteral("--games=0")} << QStringLiteral("--games takes");
        QTest::newRow("games a fraction")
            << QStringList{kChat, QStringLiteral("--games=1.5")} << QStringLiteral("--games takes");
        QTest::newRow("jackpot unknown") << QStringList{kChat, QStringLiteral("--jackpot=x")}
                                         << QStringLiteral("four-corners, inner-square or none");
        QTest::newRow("scores without a file")
            << QStringList{kChat, QStringLiteral("--scores=")} << QStringLiteral("--scores");
        QTest::newRow("authorities without TLS")
            << QStringList{kChat, QStringLiteral("--ca-certificates=/dev/null")}
            << QStringLiteral("ircs://");
        QTest::newRow("authorities that are none")
            << QStringList{QStringLiteral("--chat=ircs://127.0.0.1:1/bingo"),
                           QStringLiteral("--ca-certificates=/dev/null")}
            << QStringLiteral("no certificate");
        QTest::newRow("an account without a name")
            << QStringList{kChat, QStringLiteral("--sasl=")} << QStringLiteral("--sasl takes");
        QTest::newRow("an account without its password")
            << QStringList{kChat, QStringLiteral("--sasl=Ann")}
            << QStringLiteral("--sasl needs the account's password: put it in "
                              "BINGOHOST_IRC_PASSWORD");
        QTest::newRow("a client certificate without TLS")
            << QStringList{kChat, QStringLiteral("--client-cert=/dev/null")}
            << QStringLiteral("--client-cert is for a chat address with ircs://");
        QTest::newRow("a client certificate that is no file")
            << QStringList{QStringLiteral("--chat=ircs://127.0.0.1:1/bingo"),
                           QStringLiteral("--client-cert=/dev/null")}
            << QStringLiteral("cannot be read");
        QTest::newRow("an unknown option")
            << QStringList{kChat, QStringLiteral("--colour")} << QStringLiteral("colour");
        QTest::newRow("a stray argument")
            << QStringList{kChat, QStringLiteral("bingo")} << QStringLiteral("\"bingo\"");
    }

    void badValuesAreRefusedWithTheReason() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const Run run = runHost(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("bingohost: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(BingoHostCommandLineTest)
#include "test_bingohost_command_line.moc"
