// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bingohost_players.h"
#include "support/files.h"
#include "support/ngircd_server.h"

#include <QTemporaryDir>
#include <QTest>

// The host as its systemd unit runs it: the options in a file given with --config, the server
// password in a credential file under $CREDENTIALS_DIRECTORY, nothing secret on the command
// line or in the environment.
class BingoHostServiceTest : public QObject {
    Q_OBJECT

private slots:
    void aHostWithItsOptionsInAFileAndThePasswordInACredential() {
        NgircdServer server({QStringLiteral("game-night")});
        QVERIFY2(server.start(), qPrintable(server.error()));
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("bingo.conf"));
        writeFile(config, QStringLiteral("# The channel of Friday's games\n"
                                         "chat = irc://127.0.0.1:%1/bingo\n"
                                         "nick = FileHost\n"
                                         "pace = 1.5\n"
                                         "jackpot = none\n")
                              .arg(server.port())
                              .toUtf8());
        // As systemd hands it in: a file of its own, here with the line break an editor adds.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("credentials")));
        writeFile(dir.filePath(QStringLiteral("credentials/irc-password")), "game-night\n");
        qputenv("CREDENTIALS_DIRECTORY", QFile::encodeName(dir.filePath("credentials")));
        qunsetenv("BINGOHOST_IRC_PASSWORD");

        HostProcess host;
        QVERIFY(host.start({QStringLiteral("--config"), config, QStringLiteral("--nick=CmdHost")}));
        qunsetenv("CREDENTIALS_DIRECTORY");

        // In the channel, so the password was right; by the command line's nick, which wins.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return host.log().contains(QStringLiteral(
                             "Said in #bingo: Hello everyone, YOUR HOST IS CmdHost"));
                     },
                     15000),
                 qPrintable(host.log()));
        QCOMPARE(host.stop(), 0);
        const QString log = host.log();
        QVERIFY2(log.contains(QStringLiteral("calls every 1.5 s")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("jackpot none")));
        QVERIFY(log.contains(QStringLiteral("server password from the credential irc-password")));
        QVERIFY(!log.contains(QStringLiteral("game-night")));
    }
};

QTEST_GUILESS_MAIN(BingoHostServiceTest)
#include "test_bingohost_service.moc"
