// SPDX-License-Identifier: GPL-3.0-or-later
// How the host program keeps up: its processor time while it waits for cards with nobody there,
// and a crowd of players against it on a real ngircd on the loopback. Not a Google Benchmark; run
// by hand (built with -DBINGOCARD_BENCHMARKS=ON):
//
//   build/bingohost_load idle [seconds=60]
//   build/bingohost_load crowd [players=50] [pace=4] [wait=60] [calls=30]
//   build/bingohost_load server [messages=20]
//
// crowd: the players join, the host starts, every player registers eight cards at once when the
// game opens, and once the calls run each player makes one false BINGO claim at a random call
// among the first fifteen. It reports when the players had their cards thanked for, how many
// private messages that took, the calls' spacing against the pace, how long the verdicts took,
// and the host's processor time. server: how fast ngircd passes on a burst from one client.
#include "irc/irc_message.h"
#include "support/bingohost_players.h"
#include "support/ngircd_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

QElapsedTimer runClock;

const QByteArray kHost = "BingoHost";
const QByteArray kChannel = "#bingo";

// Processor seconds a process has used, and how often it gave up the processor of its own accord
// (about how often it woke up).
struct ProcessUse {
    double seconds = 0;
    long wakeUps = 0;
};

ProcessUse processUse(qint64 pid) {
    ProcessUse use;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // After the name: state is field 3, utime field 14 and stime field 15.
        if (fields.size() > 12) {
            use.seconds = double(fields[11].toLongLong() + fields[12].toLongLong()) /
                          double(::sysconf(_SC_CLK_TCK));
        }
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")) {
                use.wakeUps = line.mid(line.indexOf(':') + 1).trimmed().toLong();
            }
        }
    }
    return use;
}

// A client that notes when it heard each message.
class TimedClient {
public:
    struct Heard {
        qint64 atMs;
        IrcMessage message;
    };

    explicit TimedClient(QByteArray nick) : nick_(std::move(nick)) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { read(); });
    }

    void connectTo(quint16 port) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&socket_, &QTcpSocket::connected, [this] {
            send("NICK " + nick_);
            send("USER player 0 * :player");
        });
    }
    bool joined() const { return joined_; }
    void send(const QByteArray& line) { socket_.write(line + "\r\n"); }
    void say(const QByteArray& target, const QByteArray& text) {
        send("PRIVMSG " + target + " :" + text);
    }
    const QByteArray& nick() const { return nick_; }
    const QList<Heard>& heard() const { return heard_; }

    std::function<void(const Heard&)> onPrivateMessage;

private:
    void read() {
        reader_.append(socket_.readAll());
        while (const std::optional<QByteArray> line = reader_.nextLine()) {
            const std::optional<IrcMessage> message = IrcMessage::parse(*line);
            if (!message) {
                continue;
            }
            if (message->command == "PING") {
                send("PONG :" + message->parameter(0));
            } else if (message->command == "001") {
                send("JOIN " + kChannel);
            } else if (message->command == "JOIN" && message->nick() == nick_) {
                joined_ = true;
            } else if (message->command == "PRIVMSG") {
                heard_.append({runClock.elapsed(), *message});
                if (onPrivateMessage) {
                    onPrivateMessage(heard_.last());
                }
            }
        }
    }

    QByteArray nick_;
    QTcpSocket socket_;
    IrcLineReader reader_;
    QList<Heard> heard_;
    bool joined_ = false;
};

// Starts the host on the server, its log in the working folder.
bool startHost(HostProcess& host, quint16 port, const QString& logPath, const QStringList& more) {
    host.process.setStandardOutputFile(logPath);
    return host.start(QStringList{QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(port)} +
                      more);
}

QString textOf(const TimedClient::Heard& heard) {
    return QString::fromUtf8(heard.message.parameter(1));
}

bool fromHostTo(const TimedClient::Heard& heard, const QByteArray& target) {
    return heard.message.nick() == kHost && heard.message.parameter(0) == target;
}

int idle(int seconds) {
    NgircdServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    TimedClient watcher("Watcher");
    watcher.connectTo(server.port());
    if (!QTest::qWaitFor([&] { return watcher.joined(); }, 10000)) {
        std::fprintf(stderr, "the watcher could not join\n");
        return 1;
    }
    HostProcess host;
    if (!startHost(host, server.port(), QStringLiteral("bingohost-idle.log"),
                   {QStringLiteral("--wait=%1").arg(seconds + 60)})) {
        return 1;
    }
    const auto opened = [&] {
        return std::any_of(watcher.heard().begin(), watcher.heard().end(), [](const auto& heard) {
            return textOf(heard).startsWith(QStringLiteral("Please register"));
        });
    };
    if (!QTest::qWaitFor(opened, 15000)) {
        std::fprintf(stderr, "the host did not open a game\n");
        return 1;
    }
    QTest::qWait(2000);
    const ProcessUse before = processUse(host.process.processId());
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    const ProcessUse after = processUse(host.process.processId());
    const double elapsed = double(wall.elapsed()) / 1000.0;
    std::printf("idle host, waiting for cards: %.1f s of wall time, %.3f s of processor time "
                "(%.3f%% of one core), %.2f wake-ups a second\n",
                elapsed, after.seconds - before.seconds,
                100.0 * (after.seconds - before.seconds) / elapsed,
                double(after.wakeUps - before.wakeUps) / elapsed);
    host.stop(20000); // killed on leaving if it has not ended by then
    return 0;
}

struct Spread {
    double mean = 0;
    double max = 0;
};

Spread spread(const QList<double>& values) {
    Spread s;
    for (const double v : values) {
        s.mean += v / double(values.size());
        s.max = std::max(s.max, v);
    }
    return s;
}

int crowd(int playerCount, double pace, int wait, int callsWanted) {
    NgircdServer server({QString(), false, true});
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    QRandomGenerator random(2026);
    std::vector<std::unique_ptr<TimedClient>> players;
    std::vector<QList<TestCard>> cards(static_cast<std::size_t>(playerCount));
    for (int i = 0; i < playerCount; ++i) {
        players.push_back(std::make_unique<TimedClient>("Player" + QByteArray::number(i + 1)));
        players.back()->connectTo(server.port());
        for (int c = 0; c < 8; ++c) {
            cards[std::size_t(i)] << TestCard::random(random);
        }
    }
    if (!QTest::qWaitFor(
            [&] {
                return std::all_of(players.begin(), players.end(),
                                   [](const auto& p) { return p->joined(); });
            },
            60000)) {
        std::fprintf(stderr, "not every player could join\n");
        return 1;
    }
    TimedClient& watcher = *players.front();

    // Each player: cards as the game opens, one false claim at a call of its own.
    qint64 openedAt = -1;
    QList<int> calls;
    QList<qint64> callTimes;
    std::vector<qint64> claimedAt(static_cast<std::size_t>(playerCount), -1);
    std::vector<int> claimAtCall(static_cast<std::size_t>(playerCount));
    for (int i = 0; i < playerCount; ++i) {
        claimAtCall[std::size_t(i)] = 1 + random.bounded(15);
    }
    watcher.onPrivateMessage = [&](const TimedClient::Heard& heard) {
        if (!fromHostTo(heard, kChannel)) {
            return;
        }
        const QString text = textOf(heard);
        if (text.startsWith(QStringLiteral("STARTING NEW GAME")) && openedAt < 0) {
            openedAt = heard.atMs;
            for (int i = 0; i < playerCount; ++i) {
                for (const TestCard& card : cards[std::size_t(i)]) {
                    players[std::size_t(i)]->say(kHost, card.message());
                }
            }
            return;
        }
        const QRegularExpressionMatch match = kCallForm.match(text);
        if (!match.hasMatch()) {
            return;
        }
        calls << match.captured(2).toInt();
        callTimes << heard.atMs;
        const QSet<int> called(calls.begin(), calls.end());
        for (int i = 0; i < playerCount; ++i) {
            const auto& own = cards[std::size_t(i)];
            const bool hasLine = std::any_of(
                own.begin(), own.end(), [&](const TestCard& card) { return card.hasLine(called); });
            if (claimAtCall[std::size_t(i)] == int(calls.size()) && !hasLine) {
                players[std::size_t(i)]->say(kHost, "*** BINGO ***");
                claimedAt[std::size_t(i)] = heard.atMs;
            }
        }
    };

    HostProcess host;
    if (!startHost(host, server.port(), QStringLiteral("bingohost-crowd.log"),
                   {QStringLiteral("--pace=%1").arg(pace), QStringLiteral("--wait=%1").arg(wait),
                    QStringLiteral("--jackpot=none")})) {
        return 1;
    }
    const ProcessUse before = processUse(host.process.processId());
    QElapsedTimer wall;
    wall.start();
    if (!QTest::qWaitFor([&] { return int(calls.size()) >= callsWanted; },
                         (wait + int(callsWanted * pace * 3) + 60) * 1000)) {
        std::fprintf(stderr, "only %d calls came\n", int(calls.size()));
    }
    QTest::qWait(3000); // the last verdicts
    const ProcessUse after = processUse(host.process.processId());
    const double elapsed = double(wall.elapsed()) / 1000.0;
    host.stop(20000); // killed on leaving if it has not ended by then

    // Registrations: when each player had the thanks for its eighth card, and what it took.
    static const QRegularExpression eighth(
        QStringLiteral("(card 8 is|cards [0-9, ]+(to|and) 8 are) registered for game 1"));
    QList<double> thankedAfter;
    int privateMessages = 0;
    int playersThanked = 0;
    for (const auto& player : players) {
        for (const auto& heard : player->heard()) {
            if (!fromHostTo(heard, player->nick())) {
                continue;
            }
            ++privateMessages;
            if (eighth.match(textOf(heard)).hasMatch()) {
                thankedAfter << double(heard.atMs - openedAt) / 1000.0;
                ++playersThanked;
            }
        }
    }
    // Calls: their spacing.
    QList<double> gaps;
    for (qsizetype i = 1; i < callTimes.size(); ++i) {
        gaps << double(callTimes[i] - callTimes[i - 1]) / 1000.0;
    }
    // Verdicts: from a claim to its verdict in the channel.
    QList<double> verdictAfter;
    int claims = 0;
    for (int i = 0; i < playerCount; ++i) {
        if (claimedAt[std::size_t(i)] < 0) {
            continue;
        }
        ++claims;
        const QString verdict = QStringLiteral("Sorry %1, that BINGO is not good.")
                                    .arg(QString::fromLatin1(players[std::size_t(i)]->nick()));
        for (const auto& heard : watcher.heard()) {
            if (heard.atMs >= claimedAt[std::size_t(i)] && fromHostTo(heard, kChannel) &&
                textOf(heard).contains(verdict)) {
                verdictAfter << double(heard.atMs - claimedAt[std::size_t(i)]) / 1000.0;
                break;
            }
        }
    }
    const Spread thanks = spread(thankedAfter);
    const Spread gap = spread(gaps);
    const Spread verdicts = spread(verdictAfter);
    std::printf("%d players x 8 cards, pace %.1f s, wait %d s\n", playerCount, pace, wait);
    std::printf("  cards thanked for: %d of %d players, in %d private messages; after the game "
                "opened: mean %.1f s, last %.1f s\n",
                playersThanked, playerCount, privateMessages, thanks.mean, thanks.max);
    std::printf("  calls: %d, spacing mean %.2f s, longest %.2f s (%.2f calls a second)\n",
                int(calls.size()), gap.mean, gap.max, gap.mean > 0 ? 1.0 / gap.mean : 0.0);
    std::printf("  false claims: %d, verdicts seen for %d, after mean %.1f s, longest %.1f s\n",
                claims, int(verdictAfter.size()), verdicts.mean, verdicts.max);
    std::printf("  host processor time: %.2f s in %.0f s (%.2f%% of one core)\n",
                after.seconds - before.seconds, elapsed,
                100.0 * (after.seconds - before.seconds) / elapsed);
    return 0;
}

// What the server lets through from one client that sends a burst: when each message reached
// another client.
int serverPace(int count) {
    NgircdServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    TimedClient sender("Sender");
    TimedClient listener("Listener");
    sender.connectTo(server.port());
    listener.connectTo(server.port());
    if (!QTest::qWaitFor([&] { return sender.joined() && listener.joined(); }, 10000)) {
        return 1;
    }
    QTest::qWait(2000);
    const qint64 sentAt = runClock.elapsed();
    for (int i = 1; i <= count; ++i) {
        sender.say(kChannel, "message " + QByteArray::number(i));
    }
    static_cast<void>(QTest::qWaitFor([&] { return int(listener.heard().size()) >= count; },
                                      count * 3000 + 5000));
    std::printf("%d messages sent at once by one client reached another after (s):", count);
    for (const auto& heard : listener.heard()) {
        std::printf(" %.1f", double(heard.atMs - sentAt) / 1000.0);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    runClock.start();
    const QStringList args = app.arguments();
    const auto number = [&](int index, double fallback) {
        return args.size() > index ? args.at(index).toDouble() : fallback;
    };
    if (args.size() > 1 && args.at(1) == u"idle") {
        return idle(int(number(2, 60)));
    }
    if (args.size() > 1 && args.at(1) == u"server") {
        return serverPace(int(number(2, 20)));
    }
    if (args.size() > 1 && args.at(1) == u"crowd") {
        return crowd(int(number(2, 50)), number(3, 4), int(number(4, 60)), int(number(5, 30)));
    }
    std::fprintf(stderr, "usage: bingohost_load idle [seconds] | crowd [players] [pace] [wait] "
                         "[calls] | server [messages]\n");
    return 2;
}
