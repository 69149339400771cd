// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/chat_choice.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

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
        choice.channel = QString::fromUtf8("#bingé");
        choice.needsPassword = true;
        QVERIFY(writeChatChoice(folder.path(), choice));
        QCOMPARE(readChatChoice(folder.path()), choice);
        QVERIFY(contents(QDir(folder.path()).filePath(kChatChoiceFileName)).contains("Bea"));

        choice.kind = ChatChoice::Kind::SimulatedHost;
        QVERIFY(writeChatChoice(folder.path(), choice));
        QCOMPARE(readChatChoice(folder.path()).kind, ChatChoice::Kind::SimulatedHost);
    }

    void aMissingOrStrangeFileLeavesTheDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("port");
        QTest::newRow("empty") << QByteArray() << 6667;
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[[[=\n\n", 10) << 6667;
        QTest::newRow("unknown kind, bad port")
            << QByteArray("[chat]\nconnection=teleport\nport=99999\n") << 6667;
        QTest::newRow("TLS with a bad port") << QByteArray("[chat]\ntls=true\nport=x\n") << 6697;
    }

    void aMissingOrStrangeFileLeavesTheDefaults() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QCOMPARE(readChatChoice(folder.path()), ChatChoice());
        writeFile(QDir(folder.path()).filePath(kChatChoiceFileName), bytes);
        const ChatChoice choice = readChatChoice(folder.path());
        QCOMPARE(choice.kind, ChatChoice::Kind::BridgeLibrary);
        QTEST(int(choice.port), "port");
    }
};

QTEST_GUILESS_MAIN(ChatChoiceTest)
#include "test_chat_choice.moc"
