// SPDX-License-Identifier: GPL-3.0-or-later
// The connection on a real IRC server (ngircd, started here on a loopback port): taken nicks, a
// server restart, pacing, passwords and TLS; and on a server that sends garbage.
#include "support/irc_card.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

namespace {
bool namesHold(const IrcMessage& message, const QByteArray& nick) {
    if (message.command != "353") {
        return false;
    }
    for (QByteArray name : message.parameters.last().split(' ')) {
        while (!name.isEmpty() && QByteArray("~&@%+").contains(name.front())) {
            name.remove(0, 1);
        }
        if (name == nick) {
            return true;
        }
    }
    return false;
}
} // namespace

class IrcConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void aTakenNickGetsUnderscores() {
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        RawIrcClient first;
        RawIrcClient second;
        QVERIFY(first.joinAs(server.port(), "Bea", "#bingo"));
        QVERIFY(second.joinAs(server.port(), "Bea_", "#bingo"));
        IrcCard card(IrcCard::settingsFor(server.port()));
        card.open();
        QVERIFY(card.waitUntilJoined());
        QCOMPARE(card.connection().nick(), QStringLiteral("Bea__"));
        QVERIFY(first.waitFor(
            [](const IrcMessage& m) { return m.command == "JOIN" && m.nick() == "Bea__"; }));
        // What the card sends now shows under the nick it has.
        QCOMPARE(card.send(QStringLiteral("#bingo"), QStringLiteral("hello")),
                 Chat::SendResult::Sent);
        QVERIFY(QTest::qWaitFor([&] { return card.chatText() == "Bea__:  hello \r\n"; }, 5000));
    }

    // Someone else coming into the channel or taking a new nick there is told; our own joining
    // is not someone else's.
    void othersJoiningAndRenamingInTheChannelAreTold() {
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        IrcCard card(IrcCard::settingsFor(server.port()));
        QSignalSpy joins(&card.connection(), &IrcConnection::memberJoined);
        QSignalSpy renames(&card.connection(), &IrcConnection::memberRenamed);
        card.open();
        QVERIFY(card.waitUntilJoined());
        RawIrcClient ann;
        QVERIFY(ann.joinAs(server.port(), "Ann", "#bingo"));
        QTRY_COMPARE(joins.size(), 1);
        QCOMPARE(joins, (QList<QVariantList>{{QStringLiteral("Ann")}}));
        ann.sendLine("NICK Annie");
        QTRY_COMPARE(renames.size(), 1);
        QCOMPARE(renames, (QList<QVariantList>{{QStringLiteral("Ann"), QStringLiteral("Annie")}}));
        QCOMPARE(card.connection().nick(), QStringLiteral("Bea"));
        QCOMPARE(joins.size(), 1);
    }

    void theCardComesBackAfterTheServerRestarts() {
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        QList<int> retryDelays; // outlives the card, which reports its closing
        IrcCard card(IrcCard::settingsFor(server.port()));
        QSignalSpy problems(&card.connection(), &IrcConnection::problem);
        QSignalSpy recoveries(&card.connection(), &IrcConnection::recovered);
        IrcConnection* connection = &card.connection();
        connect(connection, &IrcConnection::stateChanged, connection,
                [&retryDelays, connection](IrcConnection::State state) {
                    if (state == IrcConnection::State::Disconnected) {
                        retryDelays << connection->retryDelayMs();
                    }
                });
        card.open();
        QVERIFY(card.waitUntilJoined());

        server.stop();
        // Down long enough for the first tries to fail: one notice for the whole outage.
        QTest::qWait(3500);
        QCOMPARE(card.connection().state(), IrcConnection::State::Disconnected);
        QCOMPARE(problems.size(), 1);
        QVERIFY(!problems.first().first().toString().isEmpty());
        QVERIFY(retryDelays.size() >= 2);
        QCOMPARE(retryDelays.mid(0, 2), (QList<int>{1000, 2000}));

        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(card.waitUntilJoined(15000));
        QCOMPARE(problems.size(), 1);
        QCOMPARE(recoveries.size(), 1);
        RawIrcClient host;
        QVERIFY(host.joinAs(server.port(), "Sam", "#bingo"));
        QVERIFY(host.waitFor([](const IrcMessage& m) { return namesHold(m, "Bea"); }));
        host.say("#bingo", "B - 7");
        QVERIFY(
            QTest::qWaitFor([&] { return card.chatText().endsWith("Sam:  B - 7 \r\n"); }, 10000));
    }

    void aBurstOfSendsLeavesPaced_data() {
        QTest::addColumn<int>("burst");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("the card's allowance")
            << IrcConnection::kSendBurst << IrcConnection::kSendIntervalMs;
        QTest::newRow("an allowance of one's own") << 2 << 600;
    }

    void aBurstOfSendsLeavesPaced() {
        QFETCH(int, burst);
        QFETCH(int, intervalMs);
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        RawIrcClient host;
        QVERIFY(host.joinAs(server.port(), "Sam", "#bingo"));
        IrcSettings settings = IrcCard::settingsFor(server.port());
        settings.sendBurst = burst;
        settings.sendIntervalMs = intervalMs;
        IrcCard card(settings);
        card.open();
        QVERIFY(card.waitUntilJoined());

        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(card.send(QStringLiteral("Sam"), QStringLiteral("Bingo card %1").arg(i)),
                     Chat::SendResult::Sent);
        }
        // A few leave at once, the rest wait their turn.
        QCOMPARE(card.connection().queuedMessageCount(), 8 - burst);
        QElapsedTimer clock;
        clock.start();
        qint64 lastArrival = 0;
        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(host.waitForPrivateMessageFrom("Bea", 15000),
                     std::optional("Bingo card " + QByteArray::number(i)));
            lastArrival = clock.elapsed();
        }
        // The rest at one an interval: the last cannot leave before all their intervals passed.
        QVERIFY2(lastArrival >= (8 - burst - 1) * intervalMs - 100,
                 qPrintable(QString::number(lastArrival)));
        QCOMPARE(card.connection().queuedMessageCount(), 0);
    }

    // Closed at once with the server's lines to it still unread, a connection is reset, and
    // ngircd 26 then writes to the dead socket thousands of times a second, holding up everyone
    // else: a quit reads on until the server has passed on what came before it and closed.
    void aQuitLeavesTheClosingToTheServer() {
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        RawIrcClient host;
        QVERIFY(host.joinAs(server.port(), "Sam", "#bingo"));
        IrcSettings settings = IrcCard::settingsFor(server.port());
        settings.sendBurst = 8;
        IrcCard card(settings);
        card.open();
        QVERIFY(card.waitUntilJoined());
        QSignalSpy closed(&card.connection(), &IrcConnection::closed);

        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(card.send(QStringLiteral("Sam"), QStringLiteral("Bingo card %1").arg(i)),
                     Chat::SendResult::Sent);
        }
        // The channel is busy as the card leaves.
        for (int i = 1; i <= 30; ++i) {
            host.say("#bingo", "chatter " + QByteArray::number(i));
        }
        QThread::msleep(200);
        card.connection().quit(QStringLiteral("bye"), 15000);
        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(host.waitForPrivateMessageFrom("Bea", 15000),
                     std::optional("Bingo card " + QByteArray::number(i)));
        }
        QVERIFY(host.waitFor(
            [](const IrcMessage& m) { return m.command == "QUIT" && m.nick() == "Bea"; }));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 15000);
        QCOMPARE(card.connection().state(), IrcConnection::State::Disconnected);
        QTest::qWait(500);
        QVERIFY2(!server.log().contains(QStringLiteral("Broken pipe")),
                 qPrintable(server.log().right(500)));
    }

    void aServerPasswordIsGivenAndAWrongOneReported() {
        NgircdServer::Options options;
        options.password = QStringLiteral("open sesame");
        NgircdServer server(options);
        QVERIFY2(server.start(), qPrintable(server.error()));

        IrcSettings settings = IrcCard::settingsFor(server.port());
        settings.password = QStringLiteral("open sesame");
        {
            IrcCard card(settings);
            card.open();
            QVERIFY(card.waitUntilJoined());
        }

        settings.password = QStringLiteral("wrong");
        IrcCard card(settings);
        QSignalSpy problems(&card.connection(), &IrcConnection::problem);
        card.open();
        QVERIFY(problems.wait(10000));
        // In the server's own words, which name the password.
        QVERIFY2(problems.first().first().toString().contains(QStringLiteral("password"),
                                                              Qt::CaseInsensitive),
                 qPrintable(problems.first().first().toString()));
        QVERIFY(!card.connection().isJoined());
    }

    void tlsTrustsOnlyAServerThatProvesItself() {
        NgircdServer::Options options;
        options.secure = true;
        NgircdServer server(options);
        QVERIFY2(server.start(), qPrintable(server.error()));
        IrcSettings settings = IrcCard::settingsFor(server.securePort());
        settings.secure = true;
        {
            // The certificate is the server's own: nothing the system trusts vouches for it.
            IrcCard card(settings);
            QSignalSpy problems(&card.connection(), &IrcConnection::problem);
            card.open();
            QVERIFY(problems.wait(10000));
            QVERIFY2(problems.first().first().toString().contains(QStringLiteral("prove")),
                     qPrintable(problems.first().first().toString()));
            QVERIFY(!card.connection().isJoined());
        }
        settings.extraCaCertificates = QSslCertificate::fromPath(server.certificatePath());
        QCOMPARE(settings.extraCaCertificates.size(), 1);
        IrcCard card(settings);
        card.open();
        QVERIFY(card.waitUntilJoined());
    }

    // ngircd never sends such lines; a server of our own here sends them as a hostile one would.
    void garbageFromTheServerCostsNothingButItself() {
        QTcpServer hostile;
        QVERIFY(hostile.listen(QHostAddress::LocalHost, 0));
        IrcCard card(IrcCard::settingsFor(hostile.serverPort()));
        card.open();
        QVERIFY(hostile.waitForNewConnection(5000));
        QTcpSocket* peer = hostile.nextPendingConnection();
        QVERIFY(peer);
        peer->write(QByteArray(1024 * 1024, 'x')); // a megabyte without a line end
        peer->write("\r\n");
        peer->write("\r\n\r\n   \r\n:\r\n@only=tags\r\n:prefix.only\r\n");
        peer->write(QByteArray("PRIVMSG\0 #bingo :\xff\xfe\r\n", 21));
        peer->write(":irc.test 001 Bea :Welcome\r\n");
        peer->write(":Bea!u@h JOIN #bingo\r\n");
        peer->write(":Sam!u@h PRIVMSG #bingo :" + QByteArray(2000, 'y') + "\r\n");
        peer->write(":Sam!u@h PRIVMSG #bingo :\xe9t\xc3\xa9\r\n");
        peer->write(":Sam!u@h PRIVMSG #bingo");
        QVERIFY(card.waitUntilJoined());
        QVERIFY(QTest::qWaitFor([&] { return card.chatText().endsWith("Sam:  \xe9t\xe9 \r\n"); },
                                5000));
        const QList<QByteArray> lines = card.chatText().split('\n');
        QCOMPARE(lines.size(), 3); // two lines and what follows the last line end
        QVERIFY(lines.first().startsWith("Sam:  yyy"));
        // Cut where the server's line was cut: 510 bytes, less what came before the text.
        QCOMPARE(lines.first().count('y'), 510 - int(qstrlen(":Sam!u@h PRIVMSG #bingo :")));
    }

    // Answers to PING went to the socket without bound, so a server that stopped reading and
    // kept sending PINGs grew the card's memory without end (400,000 PINGs, 208 MB). Past a bound
    // on what waits to be written the connection counts as lost, and is tried again as usual.
    void aServerThatStopsReadingIsLeftAndTriedAgain() {
        QTcpServer hostile;
        QVERIFY(hostile.listen(QHostAddress::LocalHost, 0));
        IrcCard card(IrcCard::settingsFor(hostile.serverPort()));
        QSignalSpy problems(&card.connection(), &IrcConnection::problem);
        card.open();
        QVERIFY(QTest::qWaitFor([&] { return hostile.hasPendingConnections(); }, 5000));
        QTcpSocket* peer = hostile.nextPendingConnection();
        // Reads nothing from now on: Qt takes no more than a byte into its buffer, and the
        // system's buffer stays small.
        peer->setReadBufferSize(1);
        peer->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        peer->write(":irc.test 001 Bea :Welcome\r\n:Bea!u@h JOIN #bingo\r\n");
        QVERIFY(card.waitUntilJoined());

        const QByteArray ping = "PING :" + QByteArray(400, 'p') + "\r\n";
        const QByteArray pings = ping.repeated(1000);
        // Far more than the system's buffers hold on both sides.
        constexpr qint64 kEnough = 64 * 1024 * 1024;
        qint64 sent = 0;
        while (problems.isEmpty() && sent < kEnough) {
            if (peer->bytesToWrite() < pings.size()) {
                peer->write(pings);
                sent += pings.size();
            }
            QCoreApplication::processEvents();
        }
        QVERIFY2(sent < kEnough, "the card kept answering a server that reads nothing");
        QCOMPARE(problems.first().first().toString(),
                 QStringLiteral("The chat server 127.0.0.1 (port %1) stopped reading what we "
                                "send.")
                     .arg(hostile.serverPort()));
        QCOMPARE(card.connection().state(), IrcConnection::State::Disconnected);
        QCOMPARE(card.connection().retryDelayMs(), IrcConnection::kFirstRetryMs);
        // The usual next try.
        QVERIFY(QTest::qWaitFor([&] { return hostile.hasPendingConnections(); }, 5000));
        qInfo("the card left after %lld bytes of PINGs", sent);
    }

    // What a replay of history or another unknown batch holds is not news: it is passed over,
    // however many batches a server opens. A netsplit's lines are read as ever.
    void batchesOfUnknownKindsArePassedOver() {
        QTcpServer hostile;
        QVERIFY(hostile.listen(QHostAddress::LocalHost, 0));
        IrcCard card(IrcCard::settingsFor(hostile.serverPort()));
        QSignalSpy joins(&card.connection(), &IrcConnection::memberJoined);
        card.open();
        QVERIFY(hostile.waitForNewConnection(5000));
        QTcpSocket* peer = hostile.nextPendingConnection();
        QVERIFY(peer);
        peer->write(":irc.test 001 Bea :Welcome\r\n:Bea!u@h JOIN #bingo\r\n");
        peer->write("BATCH +old chathistory #bingo\r\n"
                    "@batch=old :Sam!u@h PRIVMSG #bingo :B - 7\r\n"
                    "@batch=old BATCH +inner netjoin\r\n"
                    "@batch=inner :Sam!u@h PRIVMSG #bingo :B - 8\r\n"
                    "BATCH -old\r\n"
                    "@batch=old :Sam!u@h PRIVMSG #bingo :B - 9\r\n"
                    "@batch=never-opened :Sam!u@h PRIVMSG #bingo :B - 10\r\n");
        for (int i = 0; i < 1000; ++i) {
            peer->write("BATCH +b" + QByteArray::number(i) + " netjoin\r\n");
        }
        peer->write("@batch=b999 :Sam!u@h PRIVMSG #bingo :B - 11\r\n");
        peer->write("@batch=b0 :Ann!u@h JOIN #bingo\r\n");
        peer->write("@time=not-a-time;account= :Sam!u@h PRIVMSG #bingo :B - 12\r\n");
        QVERIFY(QTest::qWaitFor([&] { return !card.chatText().isEmpty(); }, 5000));
        QTest::qWait(200);
        QCOMPARE(card.chatText(), QByteArray("Sam:  B - 12 \r\n"));
        QCOMPARE(joins, (QList<QVariantList>{{QStringLiteral("Ann")}}));
    }
};

QTEST_GUILESS_MAIN(IrcConnectionTest)
#include "test_irc_connection.moc"
