// SPDX-License-Identifier: GPL-3.0-or-later
// The host program on a network with accounts (inspircd with atheme-services, started here on
// loopback ports): logged in with SASL, marked as a bot, and keeping a logged-in player's cards
// and wins with the account, so that whoever takes the player's nick gets neither.
#include "irc/irc_connection.h"
#include "support/bingohost_players.h"
#include "support/files.h"
#include "support/inspircd_network.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The host joins this channel through the "/bingo" path of its --chat address, and every player in
// these tests joins it by this name.
const QByteArray kChannel = "#bingo";

// A player on the network through the same connection the card uses, logged in to an account.
struct LoggedInPlayer {
    // The connection opens at once with a SASL PLAIN login, so callers must wait in
    // waitUntilJoined before they rely on being in the channel.
    LoggedInPlayer(quint16 port, const QString& nick, const QString& account,
                   const QString& password) {
        IrcSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = port;
        settings.nick = nick;
        settings.channel = QString::fromLatin1(kChannel);
        settings.login = {SaslLogin::Mechanism::Plain, account, password};
        // The handler is connected before open() so that no message arriving during login or join
        // is missed, and every message is kept in heard.
        QObject::connect(&connection, &IrcConnection::chatMessage,
                         [this](const IrcChatMessage& message) { heard << message; });
        connection.open(settings);
    }
    bool waitUntilJoined() {
        return QTest::qWaitFor([this] { return connection.isJoined(); }, 15000);
    }
    // The first text from `from` (to the channel, or to us when private) that matches.
    std::optional<QString> waitFor(const QString& from, bool privately,
                                   const QRegularExpression& expression, int timeoutMs = 20000) {
        // The whole heard list is scanned on each poll, so a matching message that arrived before
        // this call counts too. The result is nullopt when nothing matches within timeoutMs.
        std::optional<QString> found;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (const IrcChatMessage& message : std::as_const(heard)) {
                    // With privately false, only messages that are not of the Private kind can
                    // match, which here means lines said in the channel.
                    const bool isPrivate = message.kind == IrcChatMessage::Kind::Private;
                    if (message.nick == from && isPrivate == privately &&
                        expression.match(message.text).hasMatch()) {
                        found = message.text;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs));
        return found;
    }

    IrcConnection connection;
    QList<IrcChatMessage> heard;
};

// The --sasl option names the account the host logs in to, while the password goes to host.start.
// Both tests later check that the password never shows up in the host's log.
QStringList hostArguments(quint16 port, const QStringList& more) {
    return QStringList{QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(port),
                       QStringLiteral("--nick=BingoHost"), QStringLiteral("--sasl=BingoHost")} +
           more;
}

} // namespace

class BingoHostOnInspircdTest : public QObject {
    Q_OBJECT

    std::unique_ptr<InspircdNetwork> network;

private slots:
    // One network serves both tests, so the two accounts are registered only once here.
    void initTestCase() {
        network = std::make_unique<InspircdNetwork>();
        QVERIFY2(network->start(), qPrintable(network->error()));
        QVERIFY2(network->registerAccount("BingoHost", "host-password"),
                 qPrintable(network->error()));
        QVERIFY2(network->registerAccount("Ann", "ann-password"), qPrintable(network->error()));
    }

    // Resetting the pointer destroys the network, which stops it after the last test.
    void cleanupTestCase() { network.reset(); }

    void aPlayersCardsAndWinsStayWithTheAccountWhoeverTakesTheNick() {
        QTemporaryDir dir;
        // The win counts here are deliberately different. After Ann_ wins, only the account line
        // may go from 2 to 3, while the nick line must stay at 7.
        const QString scores = dir.filePath(QStringLiteral("wins.txt"));
        // Wins from before accounts, under the nick, and from since, under the account.
        writeFile(scores, "Ann 7\naccount:Ann 2\n");
        // Ann is held by a pointer so the test can destroy her connection later and free the nick.
        auto ann = std::make_unique<LoggedInPlayer>(network->port(), "Ann", "Ann", "ann-password");
        QVERIFY(ann->waitUntilJoined());

        HostProcess host;
        QVERIFY(host.start(
            hostArguments(network->port(), {QStringLiteral("--wait=8"), QStringLiteral("--pace=1"),
                                            QStringLiteral("--scores=") + scores}),
            QStringLiteral("host-password")));
        QVERIFY2(ann->waitFor("BingoHost", false, QRegularExpression("^STARTING NEW GAME")),
                 qPrintable(host.log()));
        // A fixed seed gives the same eight cards on every run.
        QRandomGenerator random(4242);
        QList<TestCard> cards;
        for (int i = 0; i < 8; ++i) {
            cards << TestCard::random(random);
            ann->connection.sendMessage("BingoHost", QString::fromLatin1(cards.last().message()));
        }
        // The pattern allows other players to be listed before Ann and either a comma or a full
        // stop after "Ann 8".
        QVERIFY2(ann->waitFor("BingoHost", false,
                              QRegularExpression("^Registered for game 1: (.*, )?Ann 8[,.]")),
                 qPrintable(host.log()));

        // Ann leaves; someone else takes her nick, and her cards are not theirs.
        ann.reset();
        // This client takes the freed nick "Ann" without logging in to any account.
        RawIrcClient taker;
        QVERIFY(taker.joinAs(network->port(), "Ann", kChannel));
        taker.sendLine("WHOIS BingoHost");
        // A WHOIS reply containing numeric 335 is how the server shows that a user is a bot.
        QVERIFY2(taker.waitFor([](const IrcMessage& m) { return m.command == "335"; }),
                 "the host is not marked as a bot");
        // The claim is only made once the game is under way, which is when at least one call has
        // been seen in the channel.
        QVERIFY(QTest::qWaitFor([&] { return !callsSeen(taker, "BingoHost", kChannel).isEmpty(); },
                                20000));
        taker.say("BingoHost", "*** BINGO ***");
        QCOMPARE(taker.waitForPrivateMessageFrom("BingoHost"),
                 std::optional<QByteArray>("Sorry Ann, you have no card registered for game 1."));

        // Ann is back under another nick, logged in again: the cards are hers.
        LoggedInPlayer annAgain(network->port(), "Ann", "Ann", "ann-password");
        QVERIFY(annAgain.waitUntilJoined());
        // Because the taker still holds "Ann", the server gives this connection "Ann_", and the
        // winning line below must name "Ann_".
        QCOMPARE(annAgain.connection.nick(), QStringLiteral("Ann_"));
        // The test waits until at least one of the eight cards has a complete line among the calls
        // the taker has seen, allowing up to 90 s for enough calls.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<int> calls = callsSeen(taker, "BingoHost", kChannel);
                const QSet<int> called(calls.begin(), calls.end());
                return std::any_of(cards.begin(), cards.end(),
                                   [&](const TestCard& card) { return card.hasLine(called); });
            },
            90000));
        annAgain.connection.sendMessage("BingoHost", "*** BINGO ***");
        QVERIFY2(annAgain.waitFor("BingoHost", false,
                                  QRegularExpression("^BINGO is good! Ann_ wins game 1 with card "
                                                     "[1-8]\\. Congratulations!$")),
                 qPrintable(host.log()));
        // The file is written by the host at its own pace, so this comparison is retried until it
        // holds. The host also adds a header line to the file.
        QTRY_COMPARE(contents(scores),
                     QByteArray("# bingohost: wins per nick, and per account as account:NAME\n"
                                "Ann 7\naccount:Ann 3\n"));

        QCOMPARE(host.stop(), 0);
        const QString log = host.log();
        QVERIFY2(log.contains(QStringLiteral("Logged in to the account BingoHost.")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("The server marks us as a bot.")));
        // Each line in the log records both the server time and the account of the player who
        // spoke privately.
        QVERIFY(log.contains(QStringLiteral("Ann (server time ")));
        QVERIFY(log.contains(QStringLiteral(", account Ann) says privately: *** BINGO ***")));
        QVERIFY(!log.contains(QStringLiteral("host-password")));
    }

    void aRefusedLoginEndsTheHostWithoutJoining() {
        RawIrcClient watcher;
        QVERIFY(watcher.joinAs(network->port(), "Sam", kChannel));
        HostProcess host;
        // The password given here is not the one registered in initTestCase.
        QVERIFY(host.start(hostArguments(network->port(), {}), QStringLiteral("not-the-password")));
        QVERIFY(host.process.waitForFinished(20000));
        // Exit code 1 is what a refused login must end with.
        QCOMPARE(host.process.exitCode(), 1);
        const QString log = host.log();
        QVERIFY2(log.contains(QStringLiteral("refused the login to the account \"BingoHost\": the "
                                             "account name or the password is wrong.")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("cannot work with these settings")));
        QVERIFY(!log.contains(QStringLiteral("not-the-password")));
        // Sam joined before the host started, and no message from BingoHost may be among what Sam
        // has received.
        QVERIFY(!watcher.waitFor([](const IrcMessage& m) { return m.nick() == "BingoHost"; }, 0));
    }
};

QTEST_GUILESS_MAIN(BingoHostOnInspircdTest)
#include "test_bingohost_on_inspircd.moc"
