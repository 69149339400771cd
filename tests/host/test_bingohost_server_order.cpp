// SPDX-License-Identifier: GPL-3.0-or-later
// Claims judged in the order the chat server took them. On a network of several servers, a claim
// made first on a far server can reach the host after one made later on the host's own server;
// the servers' times on the messages tell. The one server the tests can start passes claims on as
// it takes them, so a scripted server plays the network here.
#include "irc/irc_message.h"
#include "support/bingohost_players.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// The chat server as the host sees it, spoken by hand.
class ScriptedServer {
public:
    bool accept(int timeoutMs = 10000) {
        if (!server.waitForNewConnection(timeoutMs)) {
            return false;
        }
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [this] {
            reader.append(peer->readAll());
            while (const std::optional<QByteArray> line = reader.nextLine()) {
                if (const std::optional<IrcMessage> message = IrcMessage::parse(*line)) {
                    received << *message;
                }
            }
        });
        return true;
    }
    void send(const QByteArray& lines) {
        peer->write(lines);
        peer->flush();
    }
    // The first line from the host at or after `from` that passes the test; its index, or -1.
    qsizetype waitFor(const std::function<bool(const IrcMessage&)>& test, qsizetype from = 0,
                      int timeoutMs = 15000) {
        qsizetype found = -1;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (qsizetype i = from; i < received.size(); ++i) {
                    if (test(received.at(i))) {
                        found = i;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs));
        return found;
    }
    // The first message of the host to the channel, at or after `from`, that holds the text.
    qsizetype waitForChannelText(const QByteArray& text, qsizetype from = 0) {
        return waitFor(
            [&](const IrcMessage& m) {
                return m.command == "PRIVMSG" && m.parameter(0) == "#bingo" &&
                       m.parameter(1).contains(text);
            },
            from);
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    IrcLineReader reader;
    QList<IrcMessage> received;
};

} // namespace

class BingoHostServerOrderTest : public QObject {
    Q_OBJECT

private slots:
    void claimsForTheSameCallAreJudgedInTheServersOrder_data() {
        QTest::addColumn<bool>("serverTime");
        QTest::addColumn<QByteArray>("judgedFirst");
        QTest::newRow("with the server's times") << true << QByteArray("Ann");
        QTest::newRow("without them, as they come") << false << QByteArray("Bob");
    }

    void claimsForTheSameCallAreJudgedInTheServersOrder() {
        QFETCH(bool, serverTime);
        QFETCH(QByteArray, judgedFirst);
        ScriptedServer chat;
        QVERIFY(chat.server.listen(QHostAddress::LocalHost, 0));
        HostProcess host;
        QVERIFY(host.start(
            {QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(chat.server.serverPort()),
             QStringLiteral("--wait=2"), QStringLiteral("--pace=1")}));
        QVERIFY(chat.accept());
        QVERIFY(chat.waitFor([](const IrcMessage& m) { return m.command == "USER"; }) >= 0);
        if (serverTime) {
            chat.send(":irc.test CAP * LS :server-time message-tags\r\n");
            QVERIFY(chat.waitFor([](const IrcMessage& m) {
                return m.command == "CAP" && m.parameter(0) == "REQ";
            }) >= 0);
            chat.send(":irc.test CAP BingoHost ACK :message-tags server-time\r\n");
            QVERIFY(chat.waitFor([](const IrcMessage& m) {
                return m.command == "CAP" && m.parameter(0) == "END";
            }) >= 0);
        }
        chat.send(":irc.test 001 BingoHost :Welcome\r\n");
        QVERIFY(chat.waitFor([](const IrcMessage& m) { return m.command == "JOIN"; }) >= 0);
        chat.send(":BingoHost!host@test JOIN #bingo\r\n");
        QVERIFY2(chat.waitForChannelText("STARTING NEW GAME") >= 0, qPrintable(host.log()));

        QRandomGenerator random(23);
        const QByteArray tags = serverTime ? "@time=2030-01-01T00:00:01.000Z " : "";
        for (const QByteArray nick : {"Ann", "Bob"}) {
            chat.send(tags + ':' + nick +
                      "!p@test PRIVMSG BingoHost :" + TestCard::random(random).message() + "\r\n");
        }
        const qsizetype firstCall = chat.waitFor([](const IrcMessage& m) {
            return m.command == "PRIVMSG" &&
                   kCallForm.match(QString::fromUtf8(m.parameter(1))).hasMatch();
        });
        QVERIFY2(firstCall >= 0, qPrintable(host.log()));

        // Bob's claim comes first, but the server took Ann's before it.
        chat.send((serverTime ? "@time=2030-01-01T00:00:05.500Z " : "") +
                  QByteArray(":Bob!p@test PRIVMSG BingoHost :*** BINGO ***\r\n") +
                  (serverTime ? "@time=2030-01-01T00:00:05.100Z " : "") +
                  ":Ann!p@test PRIVMSG BingoHost :*** BINGO ***\r\n");
        // "Sorry Bob, that BINGO is not good. ...", or for several at once "Sorry, that BINGO is
        // not good, no card has a complete line yet: Ann, Bob."
        const auto verdictOf = [&](const QByteArray& nick) {
            return chat.waitFor(
                [&](const IrcMessage& m) {
                    const QByteArray text = m.parameter(1);
                    return m.command == "PRIVMSG" && m.parameter(0) == "#bingo" &&
                           text.contains("that BINGO is not good") &&
                           (text.contains("Sorry " + nick) || text.contains(": " + nick) ||
                            text.contains(", " + nick));
                },
                firstCall);
        };
        const qsizetype annVerdict = verdictOf("Ann");
        const qsizetype bobVerdict = verdictOf("Bob");
        QVERIFY2(annVerdict >= 0 && bobVerdict >= 0, qPrintable(host.log()));
        // Both in one message, or one after the other, in the order they were judged.
        const QByteArray together = chat.received.at(annVerdict).parameter(1);
        const bool annFirst = annVerdict == bobVerdict
                                  ? together.indexOf("Ann") < together.indexOf("Bob")
                                  : annVerdict < bobVerdict;
        QCOMPARE(annFirst ? QByteArray("Ann") : QByteArray("Bob"), judgedFirst);

        const QString log = host.log();
        if (serverTime) {
            QVERIFY2(log.contains(QStringLiteral(
                         "Ann (server time 00:00:05.100) says privately: *** BINGO ***")),
                     qPrintable(log));
            QVERIFY(log.indexOf(QStringLiteral("Judging the claim of Ann from 00:00:05.100")) <
                    log.indexOf(QStringLiteral("Judging the claim of Bob from 00:00:05.500")));
        } else {
            QVERIFY(log.contains(QStringLiteral("Ann says privately: *** BINGO ***")));
        }
        QCOMPARE(host.stop(), 0);
    }
};

QTEST_GUILESS_MAIN(BingoHostServerOrderTest)
#include "test_bingohost_server_order.moc"
