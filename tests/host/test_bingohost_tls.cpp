// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bingohost_players.h"
#include "support/ngircd_server.h"

#include <QTest>

// The host program on a server that wants TLS and a password, as a public network would.
class BingoHostTlsTest : public QObject {
    Q_OBJECT

private slots:
    // The host is handed the test server's certificate file, so it has what it needs to check the
    // server's TLS certificate. The test passes once the greeting appears in #bingo within 15
    // seconds; if it does not, the host's log is printed as the failure message.
    void aServerWithTlsAndAPassword() {
        NgircdServer server({QStringLiteral("game-night"), true});
        QVERIFY2(server.start(), qPrintable(server.error()));
        HostProcess host;
        // The ircs scheme points the host at the server's secure port. The second argument to
        // start is the same password the server was created with.
        QVERIFY(
            host.start({QStringLiteral("--chat=ircs://127.0.0.1:%1/bingo").arg(server.securePort()),
                        QStringLiteral("--ca-certificates=") + server.certificatePath()},
                       QStringLiteral("game-night")));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return host.log().contains(
                             QStringLiteral("Said in #bingo: Hello everyone, YOUR HOST IS "
                                            "BingoHost"));
                     },
                     15000),
                 qPrintable(host.log()));
        // The host must stop with exit code 0. The goodbye is checked only after the stop, so the
        // log is read again afterwards.
        QCOMPARE(host.stop(), 0);
        const QString log = host.log();
        QVERIFY(log.contains(QStringLiteral("with TLS")));
        QVERIFY(log.contains(QStringLiteral("server password from BINGOHOST_IRC_PASSWORD")));
        QVERIFY(log.contains(
            QStringLiteral("Said in #bingo: The host is leaving now. Thank you for playing, "
                           "goodbye!")));
        // The log says where the password came from but must never hold the password text itself.
        QVERIFY(!log.contains(QStringLiteral("game-night")));
    }

    void aServerThatCannotProveWhoItIsGetsNothing() {
        // Without the test server's certificate authority the host does not trust the server,
        // and says so rather than sending the password to it.
        NgircdServer server({QStringLiteral("game-night"), true});
        QVERIFY2(server.start(), qPrintable(server.error()));
        HostProcess host;
        // This is the same start as the first case without --ca-certificates, so the test server's
        // own certificate authority is never given to the host.
        QVERIFY(host.start(
            {QStringLiteral("--chat=ircs://127.0.0.1:%1/bingo").arg(server.securePort())},
            QStringLiteral("game-night")));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return host.log().contains(QStringLiteral("could not prove that it is "
                                                                   "who it claims to be"));
                     },
                     15000),
                 qPrintable(host.log()));
        // Refusing the server is not a failure exit: stopping still returns 0.
        QCOMPARE(host.stop(), 0);
        // No "Joined" in the log shows the host never entered the channel after refusing the
        // server.
        QVERIFY(!host.log().contains(QStringLiteral("Joined")));
    }
};

QTEST_GUILESS_MAIN(BingoHostTlsTest)
#include "test_bingohost_tls.moc"
