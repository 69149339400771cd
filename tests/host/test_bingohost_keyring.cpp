// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bingohost_players.h"
#include "support/ngircd_server.h"
#include "support/secret_service.h"

#include <QTest>

// bingohost and the desktop's keyring (gnome-keyring-daemon on a bus of the test's own): the
// password stored from the standard input, taken with --password-from-keyring for its server and
// nick alone, forgotten; a locked or missing keyring ends the start with the reason.
class BingoHostKeyringTest : public QObject {
    Q_OBJECT

    SecretService service_;

    // exitCode stays -1 when the program crashed or had to be killed.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Writes the input, then closes the standard input so the program sees its end; after 20
    // seconds without finishing, the program is killed and waited for.
    static Run run(const QStringList& arguments, const QByteArray& input = QByteArray()) {
        QProcess process;
        process.start(QStringLiteral(BINGOHOST_PROGRAM), arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
        }
        // Only a normal exit gives the exit code; a crash or a kill gives -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The arguments for one run against the bingo channel on the given port: for example, at(6667,
    // "KeyHost", "--forget-password-in-keyring") forgets what is kept for that server and nick.
    static QStringList at(quint16 port, const QString& nick, const QString& option) {
        return {QStringLiteral("--chat"), QStringLiteral("irc://127.0.0.1:%1/bingo").arg(port),
                QStringLiteral("--nick"), nick, option};
    }

private slots:
    void initTestCase() {
        // use() comes before start(), and the environment's other password sources are removed, so
        // the keyring is the only place a password can come from.
        service_.use();
        qunsetenv("BINGOHOST_IRC_PASSWORD");
        qunsetenv("CREDENTIALS_DIRECTORY");
        QVERIFY2(service_.start(), qPrintable(service_.error()));
    }

    void aPasswordStoredFromStandardInputLetsTheHostIn() {
        // The server admits only clients that give the password "game-night".
        NgircdServer server({QStringLiteral("game-night")});
        QVERIFY2(server.start(), qPrintable(server.error()));
        const Run stored = run(at(server.port(), QStringLiteral("KeyHost"),
                                  QStringLiteral("--store-password-in-keyring")),
                               "game-night\n");
        // Storing succeeds and names the server and nick the password is kept under.
        QCOMPARE(stored.exitCode, 0);
        QCOMPARE(stored.out, QStringLiteral("The password for irc://127.0.0.1:%1 as KeyHost is "
                                            "kept in the keyring.\n")
                                 .arg(server.port()));

        HostProcess host;
        QVERIFY(host.start(at(server.port(), QStringLiteral("KeyHost"),
                              QStringLiteral("--password-from-keyring"))));
        // The greeting in the channel shows the host was let in with the password from the
        // keyring.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return host.log().contains(QStringLiteral(
                             "Said in #bingo: Hello everyone, YOUR HOST IS KeyHost"));
                     },
                     15000),
                 qPrintable(host.log()));
        QCOMPARE(host.stop(), 0);
        QVERIFY(host.log().contains(QStringLiteral("server password from the keyring")));
        // The log says where the password came from but never shows the password itself.
        QVERIFY(!host.log().contains(QStringLiteral("game-night")));
    }

    // Each row differs from the stored entry in only one thing, either the nick or the port.
    void noPasswordForTheServerAndNickEndsTheStart_data() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<quint16>("port");
        QTest::newRow("another nick") << QStringLiteral("OtherHost") << quint16(6667);
        QTest::newRow("another port") << QStringLiteral("KeyHost") << quint16(6668);
    }
    void noPasswordForTheServerAndNickEndsTheStart() {
        QFETCH(QString, nick);
        QFETCH(quint16, port);
        // Storing needs no server on port 6667, and input without a final newline is still one
        // line.
        QCOMPARE(
            run(at(6667, QStringLiteral("KeyHost"), QStringLiteral("--store-password-in-keyring")),
                "for KeyHost on 6667")
                .exitCode,
            0);
        const Run started = run(at(port, nick, QStringLiteral("--password-from-keyring")));
        // Exit code 2: the start ends with the reason on the standard error.
        QCOMPARE(started.exitCode, 2);
        QCOMPARE(started.err, QStringLiteral("bingohost: The keyring holds no password for "
                                             "irc://127.0.0.1:%1 as %2; keep one there with "
                                             "--store-password-in-keyring.\n")
                                  .arg(port)
                                  .arg(nick));
    }

    void forgettingRemovesItAndSaysWhenThereWasNone() {
        const QStringList forget =
            at(6667, QStringLiteral("KeyHost"), QStringLiteral("--forget-password-in-keyring"));
        QCOMPARE(
            run(at(6667, QStringLiteral("KeyHost"), QStringLiteral("--store-password-in-keyring")),
                "soon gone\n")
                .exitCode,
            0);
        QCOMPARE(run(forget).out, QStringLiteral("The password for irc://127.0.0.1:6667 as "
                                                 "KeyHost was removed from the keyring.\n"));
        // Forgetting a second time finds nothing, and exits with 1.
        const Run again = run(forget);
        QCOMPARE(again.exitCode, 1);
        QCOMPARE(again.err, QStringLiteral("bingohost: the keyring holds no password for "
                                           "irc://127.0.0.1:6667 as KeyHost.\n"));
    }

    // With --sasl the password is the account's, kept under the account whatever the nick.
    void withSaslThePasswordIsKeptUnderTheAccount() {
        // With --sasl, the account name replaces the nick as the key.
        const QStringList sasl{QStringLiteral("--sasl"), QStringLiteral("HostAccount")};
        const Run stored =
            run(at(6667, QStringLiteral("KeyHost"), QStringLiteral("--store-password-in-keyring")) +
                    sasl,
                "account secret\n");
        QCOMPARE(stored.exitCode, 0);
        QCOMPARE(stored.out, QStringLiteral("The password for irc://127.0.0.1:6667 as HostAccount "
                                            "is kept in the keyring.\n"));
        // Without --sasl, the nick KeyHost finds nothing kept, though the account's password was
        // stored with that nick.
        const Run byNick = run(
            at(6667, QStringLiteral("KeyHost"), QStringLiteral("--forget-password-in-keyring")));
        QCOMPARE(byNick.exitCode, 1);
        // Any nick finds the password when the same account is given.
        const Run byAccount = run(
            at(6667, QStringLiteral("OtherNick"), QStringLiteral("--forget-password-in-keyring")) +
            sasl);
        QCOMPARE(byAccount.exitCode, 0);
        QCOMPARE(byAccount.out, QStringLiteral("The password for irc://127.0.0.1:6667 as "
                                               "HostAccount was removed from the keyring.\n"));
    }

    void aPasswordThatIsNoneOrNotOneLineIsNotStored_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("why");
        // A lone newline counts as an empty password.
        QTest::newRow("empty") << QByteArray("\n") << QStringLiteral("is empty.");
        QTest::newRow("two lines")
            << QByteArray("one\ntwo\n") << QStringLiteral("is not one line of text.");
        // 513 bytes is one more than the limit of 512.
        QTest::newRow("too long") << QByteArray(513, 'x')
                                  << QStringLiteral(
                                         "is longer than a password can be (512 bytes).");
    }
    void aPasswordThatIsNoneOrNotOneLineIsNotStored() {
        QFETCH(QByteArray, input);
        QFETCH(QString, why);
        const Run stored =
            run(at(6667, QStringLiteral("LineHost"), QStringLiteral("--store-password-in-keyring")),
                input);
        // A password that is refused is not stored, and the program exits with 2 and the reason.
        QCOMPARE(stored.exitCode, 2);
        QCOMPARE(stored.err,
                 QStringLiteral("bingohost: the password read from the standard input ") + why +
                     u'\n');
    }

    void onlyOneKeyringOptionAtATime() {
        const Run both =
            run(at(6667, QStringLiteral("KeyHost"), QStringLiteral("--password-from-keyring")) +
                QStringList{QStringLiteral("--forget-password-in-keyring")});
        QCOMPARE(both.exitCode, 2);
        // Only the start of the message is checked, up to the first option it names.
        QVERIFY2(both.err.startsWith(QStringLiteral("bingohost: Give only one of "
                                                    "--password-from-keyring, ")),
                 qPrintable(both.err));
    }

    // Last: the keyring is locked, then gone.
    void aLockedOrMissingKeyringEndsTheStartWithTheReason() {
        const QStringList start =
            at(6667, QStringLiteral("KeyHost"), QStringLiteral("--password-from-keyring"));
        // The locked keyring stays locked for the rest of the run; this slot comes last so that no
        // other slot needs the keyring after it.
        QVERIFY2(service_.lock(), qPrintable(service_.error()));
        const Run locked = run(start);
        QCOMPARE(locked.exitCode, 2);
        QCOMPARE(locked.err,
                 QStringLiteral("bingohost: The keyring cannot be used: it is locked.\n"));

        // Once the service is stopped, no keyring answers on the test's bus.
        service_.stop();
        const Run missing = run(start);
        QCOMPARE(missing.exitCode, 2);
        QCOMPARE(missing.err, QStringLiteral("bingohost: The keyring cannot be used: none runs in "
                                             "this desktop session (no Secret Service such as "
                                             "gnome-keyring or KWallet).\n"));
    }
};

QTEST_GUILESS_MAIN(BingoHostKeyringTest)
#include "test_bingohost_keyring.moc"
