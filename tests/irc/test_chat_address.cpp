// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc/chat_address.h"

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
        QTest::newRow("port given") << "irc://127.0.0.1:6668/bingo"
                                    << "127.0.0.1" << 6668 << false << "#bingo";
        QTest::newRow("plain default port") << "irc://irc.example.org/bingo"
                                            << "irc.example.org" << 6667 << false << "#bingo";
        QTest::newRow("TLS default port") << "ircs://irc.example.org/bingo"
                                          << "irc.example.org" << 6697 << true << "#bingo";
        QTest::newRow("channel as %23") << "irc://h/%23bingo"
                                        << "h" << 6667 << false << "#bingo";
        QTest::newRow("channel after /#") << "irc://h:7000/#bingo"
                                          << "h" << 7000 << false << "#bingo";
        QTest::newRow("ampersand channel") << "irc://h/%26local"
                                           << "h" << 6667 << false << "&local";
        QTest::newRow("scheme in capitals") << "IRCS://H/bingo"
                                            << "h" << 6697 << true << "#bingo";
        QTest::newRow("IPv6 loopback") << "irc://[::1]:6667/bingo"
                                       << "::1" << 6667 << false << "#bingo";
        QTest::newRow("spaces around") << "  irc://h/bingo  "
                                       << "h" << 6667 << false << "#bingo";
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
        QTest::newRow("port out of range") << "irc://h:70000/bingo"
                                           << "irc://SERVER";
        QTest::newRow("port 0") << "irc://h:0/bingo"
                                << "1 to 65535";
        QTest::newRow("password in the address") << "irc://bea:secret@h/bingo"
                                                 << "BINGOCARD_IRC_PASSWORD";
        QTest::newRow("space in the channel") << "irc://h/bin%20go"
                                              << "no spaces";
        QTest::newRow("comma in the channel") << "irc://h/a,b"
                                              << "commas";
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
        QTest::newRow("digits and specials after the first") << "Bea-2[x]_`^{|}\\" << true;
        QTest::newRow("special first") << "_Bea" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit first") << "2Bea" << false;
        QTest::newRow("hyphen first") << "-Bea" << false;
        QTest::newRow("space") << "Bea Lee" << false;
        QTest::newRow("line end") << "Bea\r\nQUIT" << false;
        QTest::newRow("not ASCII") << QString::fromUtf8("Zoë") << false;
        QTest::newRow("31 characters") << QString(31, u'a') << false;
    }

    void aNickFollowsIrcRules() {
        QFETCH(QString, nick);
        QFETCH(bool, usable);
        QCOMPARE(nickProblem(nick).isEmpty(), usable);
    }
};

QTEST_GUILESS_MAIN(ChatAddressTest)
#include "test_chat_address.moc"
