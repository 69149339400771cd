/*
 * Checks the IRC chat address and the chat choice built on it: `ChatAddress::parse` turns a typed
 * address into host, port, TLS flag and channel, or fails with an error text. Beside it,
 * `nickProblem` vets a nick, and `writeChatChoice` and `readChatChoice` keep a `ChatChoice` in a
 * file of its own. Each `_data` slot fills a table of rows, and the slot of the same name then
 * runs once per row, taking the columns with `QFETCH` or `QTEST`. The choice tests also check how
 * `ircSettings`, `asksPassword` and `problem` turn the fields into a login.
 */
#include "irc/chat_address.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class ChatAddressTest : public QObject {
    Q_OBJECT
private slots:
    void anAddressNamesServerPortTlsAndChannel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("channel");
        // The port comes from the address when given; otherwise the rows expect 6667 for irc and
        // 6697 for ircs. A bare channel name gains a leading '#'.
        QTest::newRow("port given") << "irc://127.0.0.1:6668/bingo"
                                    << "127.0.0.1" << 6668 << false << "#bingo";
        QTest::newRow("plain default port") << "irc://irc.example.org/bingo"
                                            << "irc.example.org" << 6667 << false << "#bingo";
        QTest::newRow("TLS default port") << "ircs://irc.example.org/bingo"
                                          << "irc.example.org" << 6697 << true << "#bingo";
        // %23 and %26 decode to '#' and '&', so an encoded prefix is kept as the channel's own
        // rather than doubled.
        QTest::newRow("channel as %23") << "irc://h/%23bingo"
                                        << "h" << 6667 << false << "#bingo";
        QTest::newRow("channel after /#") << "irc://h:7000/#bingo"
                                          << "h" << 7000 << false << "#bingo";
        QTest::newRow("ampersand channel") << "irc://h/%26local"
                                           << "h" << 6667 << false << "&local";
        // The scheme is matched without regard to case, and the host comes back in lower case.
        QTest::newRow("scheme in capitals") << "IRCS://H/bingo"
                                            << "h" << 6697 << true << "#bingo";
        // The brackets around an IPv6 host are dropped from the host field.
        QTest::newRow("IPv6 loopback") << "irc://[::1]:6667/bingo"
                                       << "::1" << 6667 << false << "#bingo";
        QTest::newRow("spaces around") << "  irc://h/bingo  "
                                       << "h" << 6667 << false << "#bingo";
        // Percent escapes are decoded as UTF-8 bytes, so %C3%A9 becomes the single character é.
        QTest::newRow("UTF-8 channel") << QString::fromUtf8("irc://h/bing%C3%A9") << "h" << 6667
                                       << false << QString::fromUtf8("#bingé");
    }

    void anAddressNamesServerPortTlsAndChannel() {
        QFETCH(QString, text);
        QString error;
        const std::optional<ChatAddress> address = ChatAddress::parse(text, &error);
        QVERIFY2(address, qPrintable(error));
        QTEST(address->host, "host");
        QTEST(int(address->port), "port");
        QTEST(address->secure, "secure");
        QTEST(address->channel, "channel");
        // What toString writes reads back the same.
        const std::optional<ChatAddress> again = ChatAddress::parse(address->toString());
        QVERIFY(again);
        QCOMPARE(again->toString(), address->toString());
        QCOMPARE(again->channel, address->channel);
    }

    void aBadAddressSaysWhatIsWrong_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saying");
        QTest::newRow("empty") << ""
                               << "irc://SERVER";
        QTest::newRow("no scheme") << "irc.example.org/bingo"
                                   << "irc://SERVER";
        QTest::newRow("other scheme") << "http://h/bingo"
                                      << "irc://SERVER";
        QTest::newRow("no channel") << "irc://h"
                                    << "no channel";
        QTest::newRow("only a slash") << "irc://h/"
                                      << "no channel";
        QTest::newRow("only a #") << "irc://h/%23"
                                  << "channel";
        // Port 70000 fails with the usage text, while port 0 gets its own range message, so the
        // two cases take different paths.
        QTest::newRow("port out of range") << "irc://h:70000/bingo"
                                           << "irc://SERVER";
        QTest::newRow("port 0") << "irc://h:0/bingo"
                                << "1 to 65535";
        // A password written into the address is refused, and the error points to the
        // BINGOCARD_IRC_PASSWORD variable instead.
        QTest::newRow("password in the address") << "irc://bea:secret@h/bingo"
                                                 << "BINGOCARD_IRC_PASSWORD";
        QTest::newRow("space in the channel") << "irc://h/bin%20go"
                                              << "no spaces";
        QTest::newRow("comma in the channel") << "irc://h/a,b"
                                              << "commas";
        // A decoded CR LF in the channel is refused with the same message as a space. That keeps a
        // channel name from carrying a second line, such as QUIT, into what is sent.
        QTest::newRow("line end in the channel") << "irc://h/a%0D%0AQUIT"
                                                 << "no spaces";
        QTest::newRow("no server") << "irc:///bingo"
                                   << "server";
        QTest::newRow("query") << "irc://h/bingo?key=x"
                               << "irc://SERVER";
    }

    void aBadAddressSaysWhatIsWrong() {
        QFETCH(QString, text);
        QFETCH(QString, saying);
        QString error;
        QVERIFY(!ChatAddress::parse(text, &error));
        QVERIFY2(error.contains(saying), qPrintable(error));
    }

    void aNickFollowsIrcRules_data() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<bool>("usable");
        QTest::newRow("letters") << "Bea" << true;
        // Digits, '-' and the bracket and brace specials are accepted after the first character,
        // but a digit or '-' may not come first.
        QTest::newRow("digits and specials after the first") << "Bea-2[x]_`^{|}\\" << true;
        QTest::newRow("special first") << "_Bea" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit first") << "2Bea" << false;
        QTest::newRow("hyphen first") << "-Bea" << false;
        QTest::newRow("space") << "Bea Lee" << false;
        QTest::newRow("line end") << "Bea\r\nQUIT" << false;
        QTest::newRow("not ASCII") << QString::fromUtf8("Zoë") << false;
        // A nick of 31 characters is refused, so the length limit lies below that.
        QTest::newRow("31 characters") << QString(31, u'a') << false;
    }

    void aNickFollowsIrcRules() {
        QFETCH(QString, nick);
        QFETCH(bool, usable);
        // An empty problem text means the nick is usable; any other text is the reason it is not.
        QCOMPARE(nickProblem(nick).isEmpty(), usable);
    }

    void theChoiceIsRememberedInAFileOfItsOwn() {
        // Each test makes its own temporary folder, which is removed when it goes out of scope.
        QTemporaryDir folder;
        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        choice.host = QStringLiteral("127.0.0.1");
        choice.port = 7001;
        choice.secure = true;
        choice.nick = QStringLiteral("Bea");
        choice.channel = QString::fromUtf8("#bingé");
        choice.needsPassword = true;
        choice.saslAccount = QStringLiteral("bea");
        choice.clientCertificate = QStringLiteral("/home/bea/bea.pem");
        QVERIFY(writeChatChoice(folder.path(), choice));
        // This compares with ChatChoice's ==, so every field set above must be written and read
        // back.
        QCOMPARE(readChatChoice(folder.path()), choice);
        // The nick appears as plain text in the file named kChatChoiceFileName.
        QVERIFY(contents(QDir(folder.path()).filePath(kChatChoiceFileName)).contains("Bea"));

        // Writing again replaces the stored choice, so only the new kind is read back.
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
        // With no SASL account, the password given goes to the server, no login is wanted and none
        // is asked for.
        QCOMPARE(choice.ircSettings(QStringLiteral("secret")).password, QStringLiteral("secret"));
        QVERIFY(!choice.ircSettings(QStringLiteral("secret")).login.isWanted());
        QVERIFY(!choice.asksPassword());

        // Naming an account makes the password the account's. The server password stays empty and
        // the login becomes PLAIN with account and password.
        choice.saslAccount = QStringLiteral("bea");
        QVERIFY(choice.asksPassword());
        IrcSettings settings = choice.ircSettings(QStringLiteral("secret"));
        QCOMPARE(settings.password, QString());
        QCOMPARE(settings.login, (SaslLogin{SaslLogin::Mechanism::Plain, QStringLiteral("bea"),
                                            QStringLiteral("secret")}));
        choice.saslAccount = QStringLiteral("be a");
        QVERIFY(choice.problem().contains(QStringLiteral("no blanks")));

        choice.saslAccount.clear();
        // A certificate first draws a TLS complaint and, once TLS is on, a complaint that the file
        // cannot be read. Even then ircSettings keeps an EXTERNAL login rather than dropping it.
        choice.clientCertificate = QStringLiteral("/nonexistent/bea.pem");
        QVERIFY(choice.problem().contains(QStringLiteral("only with TLS")));
        choice.secure = true;
        QVERIFY(choice.problem().contains(QStringLiteral("cannot be read")));
        settings = choice.ircSettings();
        QCOMPARE(settings.login.mechanism, SaslLogin::Mechanism::External);
    }

    void aMissingOrStrangeFileLeavesTheDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("port");
        QTest::newRow("empty") << QByteArray() << 6667;
        // The length 10 is given because the bytes hold a NUL, which would otherwise end the
        // literal.
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[[[=\n\n", 10) << 6667;
        QTest::newRow("unknown kind, bad port")
            << QByteArray("[chat]\nconnection=teleport\nport=99999\n") << 6667;
        // A bad port falls back to the default for the TLS setting read from the same file, here
        // 6697.
        QTest::newRow("TLS with a bad port") << QByteArray("[chat]\ntls=true\nport=x\n") << 6697;
    }

    void aMissingOrStrangeFileLeavesTheDefaults() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        // Before any file is written, reading gives a default ChatChoice.
        QCOMPARE(readChatChoice(folder.path()), ChatChoice());
        writeFile(QDir(folder.path()).filePath(kChatChoiceFileName), bytes);
        const ChatChoice choice = readChatChoice(folder.path());
        // In every row the unreadable or unknown content leaves the kind at BridgeLibrary.
        QCOMPARE(choice.kind, ChatChoice::Kind::BridgeLibrary);
        QTEST(int(choice.port), "port");
    }
};

QTEST_GUILESS_MAIN(ChatAddressTest)
#include "test_chat_address.moc"
