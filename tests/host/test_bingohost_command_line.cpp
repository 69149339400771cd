// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/host_options.h"
#include "support/files.h"
#include "support/program_run.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

ProgramRun
runHost(const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return runProgram(QStringLiteral(BINGOHOST_PROGRAM), arguments, 10000, environment);
}

const QString kChat = QStringLiteral("--chat=irc://127.0.0.1:1/bingo");

} // namespace

// The program's command line, run as a user runs it. Nothing here reaches a server: every run
// stops at its options.
class BingoHostCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpListsEveryOptionAndThePasswordVariable() {
        const ProgramRun run = runHost({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        for (const char* option : {"--chat",
                                   "--nick",
                                   "--pace",
                                   "--wait",
                                   "--games",
                                   "--jackpot",
                                   "--scores",
                                   "--flood",
                                   "--config",
                                   "--verify",
                                   "--help",
                                   "--version",
                                   "BINGOHOST_IRC_PASSWORD",
                                   "irc-password",
                                   "--display",
                                   "--display-token",
                                   "--display-files",
                                   "BINGOHOST_DISPLAY_TOKEN",
                                   "--sasl",
                                   "--client-cert"}) {
            QVERIFY2(run.out.contains(QLatin1StringView(option)), option);
        }
        const ProgramRun version = runHost({QStringLiteral("--version")});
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
        QTest::newRow("display without a port")
            << QStringList{kChat, QStringLiteral("--display=127.0.0.1:")}
            << QStringLiteral("--display takes [ADDRESS:]PORT");
        QTest::newRow("display on port zero") << QStringList{kChat, QStringLiteral("--display=0")}
                                              << QStringLiteral("from 1 to 65535");
        QTest::newRow("display on a port too high")
            << QStringList{kChat, QStringLiteral("--display=65536")}
            << QStringLiteral("from 1 to 65535");
        QTest::newRow("display on a name")
            << QStringList{kChat, QStringLiteral("--display=bingo.example:8080")}
            << QStringLiteral("an IP address");
        QTest::newRow("display for other machines without a token")
            << QStringList{kChat, QStringLiteral("--display=0.0.0.0:8080")}
            << QStringLiteral("give it a token with --display-token");
        QTest::newRow("an empty display token")
            << QStringList{kChat, QStringLiteral("--display=8080"),
                           QStringLiteral("--display-token=")}
            << QStringLiteral("--display-token takes");
        QTest::newRow("a display token without a display")
            << QStringList{kChat, QStringLiteral("--display-token=t")}
            << QStringLiteral("served with --display");
        QTest::newRow("display files without a folder")
            << QStringList{kChat, QStringLiteral("--display-files=")}
            << QStringLiteral("--display-files takes");
        QTest::newRow("flood with one number")
            << QStringList{kChat, QStringLiteral("--flood=5")} << QStringLiteral("--flood takes");
        QTest::newRow("flood with no lines at once")
            << QStringList{kChat, QStringLiteral("--flood=0,1")} << QStringLiteral("--flood takes");
        QTest::newRow("flood faster than the server could mean")
            << QStringList{kChat, QStringLiteral("--flood=5,0.01")}
            << QStringLiteral("--flood takes");
        QTest::newRow("flood of words") << QStringList{kChat, QStringLiteral("--flood=five,one")}
                                        << QStringLiteral("--flood takes");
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

        const QString verify = QStringLiteral("--verify");
        const QString seed(64, u'a');
        QTest::newRow("verify without a game")
            << QStringList{verify, seed} << QStringLiteral("SEED GAME [COMMITMENT]");
        QTest::newRow("verify with a fourth argument")
            << QStringList{verify, seed, QStringLiteral("1"), seed, seed}
            << QStringLiteral("SEED GAME [COMMITMENT]");
        QTest::newRow("verify a seed a digit short")
            << QStringList{verify, seed.chopped(1), QStringLiteral("1")}
            << QStringLiteral("The seed is 64 hexadecimal digits");
        QTest::newRow("verify a seed that is no hex")
            << QStringList{verify, seed.chopped(1) + u'x', QStringLiteral("1")}
            << QStringLiteral("The seed is 64 hexadecimal digits");
        QTest::newRow("verify game 0") << QStringList{verify, seed, QStringLiteral("0")}
                                       << QStringLiteral("The game number is a whole number");
        QTest::newRow("verify game 1.5")
            << QStringList{verify, seed, QStringLiteral("1.5")} << QStringLiteral("not \"1.5\"");
        QTest::newRow("verify a commitment that is no hex")
            << QStringList{verify, seed, QStringLiteral("1"), QStringLiteral("SHA-256")}
            << QStringLiteral("The commitment is 64 hexadecimal digits");
        QTest::newRow("verify while hosting")
            << QStringList{kChat, verify, seed, QStringLiteral("1")}
            << QStringLiteral("give it no other option");
    }

    void badValuesAreRefusedWithTheReason() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const ProgramRun run = runHost(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("bingohost: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void aDisplayThatCannotBeServedEndsTheHost() {
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost));
        const ProgramRun port =
            runHost({kChat, QStringLiteral("--display=%1").arg(taken.serverPort())});
        QCOMPARE(port.exitCode, 1);
        QVERIFY2(port.err.startsWith(QStringLiteral("bingohost: cannot serve the display on "
                                                    "127.0.0.1 port %1: ")
                                         .arg(taken.serverPort())),
                 qPrintable(port.err));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("file"));
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        const ProgramRun files = runHost({kChat, QStringLiteral("--display-files=") + file});
        QCOMPARE(files.exitCode, 1);
        QVERIFY2(files.err.startsWith(QStringLiteral("bingohost: cannot keep the display files: ")),
                 qPrintable(files.err));
    }

    void displayOptionsAreRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("tokenVariable");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("token");
        QTest::newRow("a port alone") << QStringList{QStringLiteral("--display=8080")} << QString()
                                      << QStringLiteral("127.0.0.1") << 8080 << QString();
        QTest::newRow("localhost") << QStringList{QStringLiteral("--display=localhost:8081")}
                                   << QString() << QStringLiteral("127.0.0.1") << 8081 << QString();
        QTest::newRow("the IPv6 loopback")
            << QStringList{QStringLiteral("--display=[::1]:8082")} << QString()
            << QStringLiteral("::1") << 8082 << QString();
        QTest::newRow("every address, with a token")
            << QStringList{QStringLiteral("--display=0.0.0.0:8083"),
                           QStringLiteral("--display-token=t")}
            << QString() << QStringLiteral("0.0.0.0") << 8083 << QStringLiteral("t");
        QTest::newRow("the token from the environment")
            << QStringList{QStringLiteral("--display=0.0.0.0:8084")} << QStringLiteral("e")
            << QStringLiteral("0.0.0.0") << 8084 << QStringLiteral("e");
        QTest::newRow("the command line's token first")
            << QStringList{QStringLiteral("--display=8085"), QStringLiteral("--display-token=t")}
            << QStringLiteral("e") << QStringLiteral("127.0.0.1") << 8085 << QStringLiteral("t");
    }

    void displayOptionsAreRead() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, tokenVariable);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, token);
        HostCommandLine commandLine;
        QCOMPARE(commandLine.parse(QStringList{QStringLiteral("bingohost"), kChat} + arguments,
                                   tokenVariable),
                 HostCommandLine::Outcome::Run);
        QVERIFY(commandLine.options().displayAddress);
        QCOMPARE(commandLine.options().displayAddress->toString(), address);
        QCOMPARE(int(commandLine.options().displayPort), port);
        QCOMPARE(commandLine.options().displayToken, token);
    }

    // A --config file that cannot be used is refused like a bad option, naming the file.
    void badConfigFilesAreRefusedWithTheFileAndTheReason_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file at all
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("namesTheFile");
        const QByteArray chat = "chat = irc://127.0.0.1:1/bingo\n";
        QTest::newRow("no such file")
            << QByteArray() << QStringList{} << QStringLiteral("no such file") << true;
        QTest::newRow("a password") << chat + "password = secret\n"
                                    << QStringList{} << QStringLiteral("put no password") << true;
        QTest::newRow("an unknown option")
            << chat + "colour = red\n"
            << QStringList{} << QStringLiteral("unknown option \"colour\"") << true;
        QTest::newRow("an option in a section")
            << QByteArray("[bingo]\n") + chat << QStringList{}
            << QStringLiteral("unknown option \"bingo/chat\"") << true;
        QTest::newRow("the file names another")
            << chat + "config = other.conf\n"
            << QStringList{} << QStringLiteral("\"config\"") << true;
        QTest::newRow("a bad value") << chat + "pace = fast\n"
                                     << QStringList{} << QStringLiteral("--pace takes") << true;
        QTest::newRow("no chat in the file nor on the command line")
            << QByteArray("# the channel is missing\nnick = BingoHost\n") << QStringList{}
            << QStringLiteral("Give the channel") << false;
    }

    void badConfigFilesAreRefusedWithTheFileAndTheReason() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QFETCH(bool, namesTheFile);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bingo.conf"));
        if (!file.isNull()) {
            writeFile(path, file);
        }
        const ProgramRun run = runHost(QStringList{QStringLiteral("--config=") + path} + arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(run.err.contains(path), namesTheFile);
        QVERIFY(!run.err.contains(QStringLiteral("secret")));
    }

    // The command line wins over the file: a bad value in the file that the command line
    // replaces does no harm, and a bad value on the command line is not blamed on the file.
    void theCommandLineWinsOverTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bingo.conf"));
        writeFile(path, "chat = irc://127.0.0.1:1/bingo\npace = fast\ngames = 2\n");
        const ProgramRun run = runHost({QStringLiteral("--config=") + path,
                                        QStringLiteral("--pace=2"), QStringLiteral("--games=0")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("bingohost: --games takes")),
                 qPrintable(run.err));
    }

    // The password handed in by systemd (LoadCredential=) must be one line: anything else is
    // not what the server wants, and is refused before the host goes out.
    void badCredentialsAreRefused_data() {
        QTest::addColumn<QByteArray>("credential");
        QTest::newRow("two lines") << QByteArray("game\nnight\n");
        QTest::newRow("a NUL byte") << QByteArray("game\0night", 10);
        QTest::newRow("longer than a line of IRC") << QByteArray(513, 'x');
    }

    void badCredentialsAreRefused() {
        QFETCH(QByteArray, credential);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("irc-password")), credential);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CREDENTIALS_DIRECTORY"), dir.path());
        environment.remove(QStringLiteral("BINGOHOST_IRC_PASSWORD"));
        const ProgramRun run = runHost({kChat}, environment);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("bingohost: The credential irc-password ")),
                 qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("night")));
    }
};

QTEST_GUILESS_MAIN(BingoHostCommandLineTest)
#include "test_bingohost_command_line.moc"
