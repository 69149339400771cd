// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/chat_choice.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each case writes and reads the chat choice in its own temporary folder, or turns a choice into
// IRC settings and checks the result.
class ChatChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void theChoiceIsRememberedInAFileOfItsOwn() {
        QTemporaryDir folder;
        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        choice.host = QStringLiteral("127.0.0.1");
        choice.port = 7001;
        choice.secure = true;
        choice.nick = QStringLiteral("Bea");
        // A channel name with a non-ASCII letter checks that text keeps its characters through the
        // file.
        choice.channel = QString::fromUtf8("#bingé");
        choice.needsPassword = true;
        choice.saslAccount = QStringLiteral("bea");
        choice.clientCertificate = QStringLiteral("/home/bea/bea.pem");
        QVERIFY(writeChatChoice(folder.path(), choice));
        // The comparison takes in every field set above, so each one must come back unchanged from
        // the file.
        QCOMPARE(readChatChoice(folder.path()), choice);
        // The nick stands in the file as plain bytes.
        QVERIFY(contents(QDir(folder.path()).filePath(kChatChoiceFileName)).contains("Bea"));

        // Writing again into the same folder replaces the earlier choice; here only the kind is
        // checked.
        choice.kind = ChatChoice::Kind::SimulatedHost;
        QVERIFY(writeChatChoice(folder.path(), choice));
        QCOMPARE(readChatChoice(folder.path()).kind, ChatChoice::Kind::SimulatedHost);
    }

    // The password is the account's with a login, else the server's; a certificate alone is the
    // login; a login is never dropped for want of what it needs.
    void theLoginIsMadeOfTheChoice() {
        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        choice.host = QStringLiteral("127.0.0.1");
        choice.nick = QStringLiteral("Bea");
        choice.channel = QStringLiteral("#bingo");
        // Without a SASL account, the password given goes to the server, no login is wanted, and
        // the choice does not ask for a password.
        QCOMPARE(choice.ircSettings(QStringLiteral("secret")).password, QStringLiteral("secret"));
        QVERIFY(!choice.ircSettings(QStringLiteral("secret")).login.isWanted());
        QVERIFY(!choice.asksPassword());

        // With an account, the same password moves into a PLAIN login and the server password
        // stays empty.
        choice.saslAccount = QStringLiteral("bea");
        QVERIFY(choice.asksPassword());
        IrcSettings settings = choice.ircSettings(QStringLiteral("secret"));
        QCOMPARE(settings.password, QString());
        QCOMPARE(settings.login, (SaslLogin{SaslLogin::Mechanism::Plain, QStringLiteral("bea"),
                                            QStringLiteral("secret")}));
        choice.saslAccount = QStringLiteral("be a");
        QVERIFY(choice.problem().contains(QStringLiteral("no blanks")));

        choice.saslAccount.clear();
        // A certificate without TLS is reported first; once TLS is on, the unreadable path is
        // reported next.
        choice.clientCertificate = QStringLiteral("/nonexistent/bea.pem");
        QVERIFY(choice.problem().contains(QStringLiteral("only with TLS")));
        choice.secure = true;
        QVERIFY(choice.problem().contains(QStringLiteral("cannot be read")));
        // Even with a certificate that cannot be read, the settings still carry an EXTERNAL login
        // instead of none.
        settings = choice.ircSettings();
        QCOMPARE(settings.login.mechanism, SaslLogin::Mechanism::External);
    }

    void aMissingOrStrangeFileLeavesTheDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("port");
        // The expected port is 6667 without TLS and 6697 with it, so each row shows which default
        // the reader fell back to.
        QTest::newRow("empty") << QByteArray() << 6667;
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[[[=\n\n", 10) << 6667;
        QTest::newRow("unknown kind, bad port")
            << QByteArray("[chat]\nconnection=teleport\nport=99999\n") << 6667;
        // TLS is kept from the file while the unreadable port falls back to the TLS default.
        QTest::newRow("TLS with a bad port") << QByteArray("[chat]\ntls=true\nport=x\n") << 6697;
    }

    void aMissingOrStrangeFileLeavesTheDefaults() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        // Before anything is written, a folder with no file reads as the default choice.
        QCOMPARE(readChatChoice(folder.path()), ChatChoice());
        writeFile(QDir(folder.path()).filePath(kChatChoiceFileName), bytes);
        const ChatChoice choice = readChatChoice(folder.path());
        // In every row, the kind falls back to the bridge library.
        QCOMPARE(choice.kind, ChatChoice::Kind::BridgeLibrary);
        QTEST(int(choice.port), "port");
    }
};

QTEST_GUILESS_MAIN(ChatChoiceTest)
#include "test_chat_choice.moc"
