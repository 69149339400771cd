// SPDX-License-Identifier: GPL-3.0-or-later
// How the host program keeps up: its processor time while it waits for cards with nobody there,
// a crowd of honest and hostile players against it on a real ngircd on the loopback, and what a
// flood of nicks costs its engine. Not a Google Benchmark; run by hand (built with
// -DBINGOCARD_BENCHMARKS=ON):
//
//   build/bingohost_load idle [seconds=60]
//   build/bingohost_load crowd [honest=300] [hostile=10] [pace=2] [wait=20] [flood=5,1] [late=0]
//   build/bingohost_load nicks [count=1000000]
//   build/bingohost_load server [messages=20]
//
// crowd: the players join, the host starts for one game, every honest player registers 1 to 8
// cards as the game opens and claims BINGO and the jackpot as soon as a card has them (BINGO
// `late` calls later, to let a game run on to its jackpots); the hostile players flood the host
// from the opening on (malformed and repeated cards, claims, "!scores", a storm of nick changes,
// lines of 2 KB that get them thrown off the server and back under a new nick). It reports the
// players told about their cards before the first call, how long the claims took to be judged,
// wrong verdicts, answers dropped, the host's lines, its processor time and peak memory, and
// whether it left after its goodbye. nicks: the host engine alone, with that many distinct nicks
// talking to it in one game. server: how fast ngircd passes on a burst from one client.
#include "host/host_engine.h"
#include "support/bingohost_players.h"
#include "support/crowd_client.h"
#include "support/ngircd_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QByteArray kHost = "BingoHost";
const QByteArray kChannel = "#bingo";

// Processor seconds a process has used, how often it gave up the processor of its own accord
// (about how often it woke up), and its peak resident memory.
struct ProcessUse {
    double seconds = 0;
    long wakeUps = 0;
    double peakMegabytes = 0;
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
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            if (line.startsWith("voluntary_ctxt_switches:")) {
                use.wakeUps = value.toLong();
            } else if (line.startsWith("VmHWM:")) {
                use.peakMegabytes = double(value.split(' ').first().toLong()) / 1024.0;
            }
        }
    }
    return use;
}

// Starts the host on the server, its log in the working folder.
bool startHost(HostProcess& host, quint16 port, const QString& logPath, const QStringList& more) {
    host.process.setStandardOutputFile(logPath);
    return host.start(QStringList{QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(port)} +
                      more);
}

QString textOf(const CrowdClient::Heard& heard) {
    return QString::fromUtf8(heard.message.parameter(1));
}

bool fromHostTo(const CrowdClient::Heard& heard, const QByteArray& target) {
    return heard.message.nick() == kHost && heard.message.parameter(0) == target;
}

bool allJoined(const std::vector<std::unique_ptr<CrowdClient>>& clients) {
    return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->joined(); });
}

int idle(int seconds) {
    NgircdServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    CrowdClient watcher("Watcher", kChannel);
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

// The four corners of a card, the jackpot of the first game.
bool hasFourCorners(const TestCard& card, const QSet<int>& called) {
    return called.contains(card.numbers[0]) && called.contains(card.numbers[4]) &&
           called.contains(card.numbers[20]) && called.contains(card.numbers[24]);
}

// What a line of the host in the channel says about claims, and whom it names.
struct Verdict {
    enum class Kind {
        None,
        BingoGood,
        BingoNotGood,
        JackpotGood,
        JackpotNotGood,
        JackpotWon,
        Over
    };
    Kind kind = Kind::None;
    QStringList players;
};

Verdict verdictIn(const QString& text) {
    static const QRegularExpression bingoGood(QStringLiteral("^BINGO is good! (\\S+) wins"));
    static const QRegularExpression jackpotGood(
        QStringLiteral("^JACKPOT is good! .* of (\\S+)\\. Congratulations!$"));
    static const QRegularExpression alone(QStringLiteral("^Sorry ([^ ,]+), (.*)$"));
    Verdict verdict;
    if (const auto m = bingoGood.match(text); m.hasMatch()) {
        return {Verdict::Kind::BingoGood, {m.captured(1)}};
    }
    if (const auto m = jackpotGood.match(text); m.hasMatch()) {
        return {Verdict::Kind::JackpotGood, {m.captured(1)}};
    }
    if (!text.startsWith(QStringLiteral("Sorry"))) {
        return verdict;
    }
    if (text.contains(QStringLiteral("BINGO is not good"))) {
        verdict.kind = Verdict::Kind::BingoNotGood;
    } else if (text.contains(QStringLiteral("JACKPOT is not good"))) {
        verdict.kind = Verdict::Kind::JackpotNotGood;
    } else if (text.contains(QStringLiteral("is already won"))) {
        verdict.kind = Verdict::Kind::JackpotWon;
    } else if (text.contains(QStringLiteral(" is over"))) {
        verdict.kind = Verdict::Kind::Over;
    } else {
        return verdict;
    }
    if (const auto m = alone.match(text); m.hasMatch()) {
        verdict.players << m.captured(1);
    } else {
        verdict.players =
            text.section(QStringLiteral(": "), 1).chopped(1).split(QStringLiteral(", "));
    }
    return verdict;
}

struct Spread {
    int count = 0;
    double median = 0;
    double worst = 0;
};

Spread spread(QList<double> values) {
    Spread s;
    s.count = int(values.size());
    if (values.isEmpty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    s.median = values[values.size() / 2];
    s.worst = values.last();
    return s;
}

// An honest player: its cards, and when it claimed and heard back.
struct Honest {
    QList<TestCard> cards;
    qint64 toldAt = -1; // all its cards acknowledged
    int lineAtCall = -1;
    qint64 bingoClaimedAt = -1;
    qint64 bingoJudgedAt = -1;
    qint64 jackpotClaimedAt = -1;
    qint64 jackpotJudgedAt = -1;
};

// A hostile player: one kind of nuisance each, as fast as the server takes it.
class Hostile {
public:
    enum class Kind { BadCards, SameCard, Claims, Scores, Nicks };
    Hostile(int number, Kind kind, QRandomGenerator& random)
        : client_(nickOf(number, 0), kChannel, false), kind_(kind), number_(number),
          card_(TestCard::random(random).message()), random_(random) {
        // Thrown off the server for a line too long: back in a moment as someone else. Left to
        // the server to close: ngircd 26 spins on a connection cut while it still writes to it.
        client_.onDisconnected = [this] {
            QTimer::singleShot(1000, [this] { client_.reconnectAs(nickOf(number_, ++acts_)); });
        };
    }

    CrowdClient& client() { return client_; }
    void act() {
        if (!client_.joined()) {
            return;
        }
        switch (kind_) {
        case Kind::BadCards: {
            QByteArray digits;
            for (int i = 0; i < 50; ++i) {
                digits += char('0' + random_.bounded(10));
            }
            client_.say(kHost, "Bingo " + digits);
            break;
        }
        case Kind::SameCard:
            client_.say(kHost, card_);
            break;
        case Kind::Claims:
            client_.say(kHost, ++acts_ % 2 ? "*** BINGO ***" : "*** JACKPOT ***");
            break;
        case Kind::Scores:
            client_.say(kChannel, "!scores");
            break;
        case Kind::Nicks:
            if (++acts_ % 20 == 0) {
                client_.send("PRIVMSG " + kHost + " :" + QByteArray(2048, 'x'));
            } else {
                client_.changeNick(nickOf(number_, acts_));
                client_.say(kHost, "*** BINGO ***");
            }
            break;
        }
    }

private:
    static QByteArray nickOf(int number, int change) {
        return "Hostile" + QByteArray::number(number) +
               (change > 0 ? "_" + QByteArray::number(change) : QByteArray());
    }

    CrowdClient client_;
    Kind kind_;
    int number_;
    QByteArray card_;
    QRandomGenerator& random_;
    int acts_ = 0;
};

int crowd(int honestCount, int hostileCount, double pace, int wait, const QString& flood,
          int bingoLate) {
    NgircdServer server({QString(), false, true});
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    QRandomGenerator random(2026);
    std::vector<std::unique_ptr<CrowdClient>> clients;
    QHash<QByteArray, Honest> honest;
    int cardCount = 0;
    for (int i = 1; i <= honestCount; ++i) {
        const QByteArray nick = "Honest" + QByteArray::number(i);
        // Only the watcher keeps what it hears; the others look at it as it comes.
        clients.push_back(std::make_unique<CrowdClient>(nick, kChannel, i == 1));
        Honest& player = honest[nick];
        for (int c = 0, count = 1 + random.bounded(8); c < count; ++c) {
            player.cards << TestCard::random(random);
        }
        cardCount += int(player.cards.size());
    }
    std::vector<std::unique_ptr<Hostile>> hostile;
    for (int i = 1; i <= hostileCount; ++i) {
        hostile.push_back(std::make_unique<Hostile>(i, Hostile::Kind((i - 1) % 5), random));
    }
    for (const auto& client : clients) {
        client->connectTo(server.port());
    }
    for (const auto& h : hostile) {
        h->client().connectTo(server.port());
    }
    // Under load a connection now and then comes to nothing: those try again.
    const auto everyoneJoined = [&] {
        return allJoined(clients) && std::all_of(hostile.begin(), hostile.end(), [](const auto& h) {
                   return h->client().joined();
               });
    };
    for (int attempt = 0; attempt < 6 && !QTest::qWaitFor(everyoneJoined, 30000); ++attempt) {
        for (const auto& client : clients) {
            if (!client->joined()) {
                client->connectTo(server.port());
            }
        }
    }
    if (!everyoneJoined()) {
        const auto joined = std::count_if(clients.begin(), clients.end(),
                                          [](const auto& c) { return c->joined(); });
        std::fprintf(stderr, "not every player could join: %d of %d honest players did\n",
                     int(joined), honestCount);
        return 1;
    }
    CrowdClient& watcher = *clients.front();

    qint64 openedAt = -1;
    qint64 firstCallAt = -1;
    qint64 goodbyeAt = -1;
    bool over = false;
    QList<int> calls;
    QSet<int> called;
    int channelLines = 0;
    int privateLines = 0;
    int privateToHostile = 0;
    int wrongVerdicts = 0;
    QStringList wrong;
    const auto judged = [&](const QString& nick, Verdict::Kind kind, qint64 at) {
        const auto player = honest.find(nick.toUtf8());
        if (player == honest.end()) {
            return;
        }
        const bool bingo = kind == Verdict::Kind::BingoGood ||
                           kind == Verdict::Kind::BingoNotGood || kind == Verdict::Kind::Over;
        const bool jackpot = kind == Verdict::Kind::JackpotGood ||
                             kind == Verdict::Kind::JackpotNotGood ||
                             kind == Verdict::Kind::JackpotWon || kind == Verdict::Kind::Over;
        if (bingo && player->bingoClaimedAt >= 0 && player->bingoJudgedAt < 0) {
            player->bingoJudgedAt = at;
        }
        if (jackpot && player->jackpotClaimedAt >= 0 && player->jackpotJudgedAt < 0) {
            player->jackpotJudgedAt = at;
        }
        // An honest player claims only what its cards show.
        if (kind == Verdict::Kind::BingoNotGood || kind == Verdict::Kind::JackpotNotGood) {
            ++wrongVerdicts;
            wrong << nick;
        }
    };
    static const QRegularExpression registered(QStringLiteral("^Registered for game 1: (.*)\\.$"));
    watcher.onPrivateMessage = [&](const CrowdClient::Heard& heard) {
        if (heard.message.nick() != kHost) {
            return;
        }
        if (heard.message.parameter(0) != kChannel) {
            return;
        }
        const QString text = textOf(heard);
        if (openedAt >= 0 && goodbyeAt < 0) {
            ++channelLines;
        }
        if (text.startsWith(QStringLiteral("STARTING NEW GAME")) && openedAt < 0) {
            openedAt = heard.atMs;
            for (const auto& client : clients) {
                for (const TestCard& card : std::as_const(honest[client->nick()].cards)) {
                    client->say(kHost, card.message());
                }
            }
            return;
        }
        if (text.startsWith(QStringLiteral("That was the last game"))) {
            goodbyeAt = heard.atMs;
            return;
        }
        if (const auto m = registered.match(text); m.hasMatch()) {
            for (const QString& entry : m.captured(1).split(QStringLiteral(", "))) {
                const auto player = honest.find(entry.section(u' ', 0, 0).toUtf8());
                if (player != honest.end() && player->toldAt < 0 &&
                    entry.section(u' ', 1).toInt() == player->cards.size()) {
                    player->toldAt = heard.atMs;
                }
            }
            return;
        }
        const Verdict verdict = verdictIn(text);
        for (const QString& nick : verdict.players) {
            judged(nick, verdict.kind, heard.atMs);
        }
        if (verdict.kind == Verdict::Kind::BingoGood) {
            over = true;
            const auto winner = honest.constFind(verdict.players.value(0).toUtf8());
            if (winner != honest.cend() &&
                std::none_of(winner->cards.begin(), winner->cards.end(),
                             [&](const TestCard& card) { return card.hasLine(called); })) {
                ++wrongVerdicts;
                wrong << verdict.players.value(0);
            }
        }
        const QRegularExpressionMatch call = kCallForm.match(text);
        if (!call.hasMatch() || over) {
            return;
        }
        if (firstCallAt < 0) {
            firstCallAt = heard.atMs;
        }
        calls << call.captured(2).toInt();
        called.insert(calls.last());
        for (const auto& client : clients) {
            Honest& player = honest[client->nick()];
            const auto any = [&](auto has) {
                return std::any_of(player.cards.begin(), player.cards.end(), has);
            };
            if (player.lineAtCall < 0 &&
                any([&](const TestCard& card) { return card.hasLine(called); })) {
                player.lineAtCall = int(calls.size());
            }
            if (player.bingoClaimedAt < 0 && player.lineAtCall >= 0 &&
                int(calls.size()) >= player.lineAtCall + bingoLate) {
                client->say(kHost, "*** BINGO ***");
                player.bingoClaimedAt = heard.atMs;
            }
            if (player.jackpotClaimedAt < 0 &&
                any([&](const TestCard& card) { return hasFourCorners(card, called); })) {
                client->say(kHost, "*** JACKPOT ***");
                player.jackpotClaimedAt = heard.atMs;
            }
        }
    };
    for (const auto& client : clients) {
        CrowdClient* self = client.get();
        const auto previous = self->onPrivateMessage;
        self->onPrivateMessage = [&, self, previous](const CrowdClient::Heard& heard) {
            if (previous) {
                previous(heard);
            }
            if (fromHostTo(heard, self->nick())) {
                ++privateLines;
                // Only claims get private answers from the host now: a late one, as a rule.
                judged(QString::fromUtf8(self->nick()), Verdict::Kind::Over, heard.atMs);
            }
        };
    }
    for (const auto& h : hostile) {
        CrowdClient* self = &h->client();
        self->onPrivateMessage = [&, self](const CrowdClient::Heard& heard) {
            if (fromHostTo(heard, self->nick())) {
                ++privateLines;
                ++privateToHostile;
            }
        };
    }
    QTimer nuisance;
    QObject::connect(&nuisance, &QTimer::timeout, [&] {
        if (openedAt < 0) {
            return;
        }
        for (const auto& h : hostile) {
            h->act();
        }
    });
    nuisance.start(250);

    HostProcess host;
    const QString logPath = QStringLiteral("bingohost-crowd-%1.log").arg(honestCount);
    if (!startHost(host, server.port(), logPath,
                   {QStringLiteral("--pace=%1").arg(pace), QStringLiteral("--wait=%1").arg(wait),
                    QStringLiteral("--flood=%1").arg(flood), QStringLiteral("--games=1")})) {
        return 1;
    }
    const qint64 startedAt = CrowdClient::crowdClock();
    ProcessUse use;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        if (host.process.state() == QProcess::Running) {
            use = processUse(host.process.processId());
        }
    });
    sample.start(250);
    // The host ends by itself after its goodbye; the crowd goes on meanwhile.
    const bool ended = QTest::qWaitFor([&] { return host.process.state() == QProcess::NotRunning; },
                                       (wait + int(80 * pace) + 120) * 1000);
    const qint64 endedAt = CrowdClient::crowdClock();
    nuisance.stop();
    sample.stop();
    QTest::qWait(500);

    QList<double> toldAfter;
    QList<double> bingoAfter;
    QList<double> jackpotAfter;
    int told = 0;
    int bingoClaims = 0;
    int jackpotClaims = 0;
    for (const Honest& player : std::as_const(honest)) {
        if (player.toldAt >= 0 && (firstCallAt < 0 || player.toldAt < firstCallAt)) {
            ++told;
        }
        if (player.toldAt >= 0) {
            toldAfter << double(player.toldAt - openedAt) / 1000.0;
        }
        if (player.bingoClaimedAt >= 0) {
            ++bingoClaims;
            if (player.bingoJudgedAt >= 0) {
                bingoAfter << double(player.bingoJudgedAt - player.bingoClaimedAt) / 1000.0;
            }
        }
        if (player.jackpotClaimedAt >= 0) {
            ++jackpotClaims;
            if (player.jackpotJudgedAt >= 0) {
                jackpotAfter << double(player.jackpotJudgedAt - player.jackpotClaimedAt) / 1000.0;
            }
        }
    }
    QFile logFile(logPath);
    const QString log =
        logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
    const Spread toldSpread = spread(toldAfter);
    const Spread bingo = spread(bingoAfter);
    const Spread jackpot = spread(jackpotAfter);
    const double running = double(endedAt - startedAt) / 1000.0;
    std::printf("%d honest players (%d cards) + %d hostile, pace %.1f s, wait %d s, flood %s%s\n",
                honestCount, cardCount, hostileCount, pace, wait, qPrintable(flood),
                bingoLate > 0
                    ? qPrintable(QStringLiteral(", BINGO claimed %1 calls late").arg(bingoLate))
                    : "");
    std::printf("  told before the first call: %d of %d (first call %.1f s after the opening; "
                "told after median %.1f s, last %.1f s; %d told in all)\n",
                told, honestCount, double(firstCallAt - openedAt) / 1000.0, toldSpread.median,
                toldSpread.worst, toldSpread.count);
    std::printf("  BINGO claims: %d, judged %d, after median %.1f s, worst %.1f s\n", bingoClaims,
                bingo.count, bingo.median, bingo.worst);
    std::printf("  JACKPOT claims: %d, judged %d, after median %.1f s, worst %.1f s\n",
                jackpotClaims, jackpot.count, jackpot.median, jackpot.worst);
    std::printf("  wrong verdicts: %d%s%s\n", wrongVerdicts, wrong.isEmpty() ? "" : " for ",
                qPrintable(wrong.join(QStringLiteral(", "))));
    static const QRegularExpression droppedInAll(QStringLiteral("Answers dropped in all: (\\d+)"));
    const QRegularExpressionMatch dropped = droppedInAll.match(log);
    std::printf("  answers dropped: %d (host log); honest players never told: %d; claims not "
                "judged: %d; the server's allowance held answers back: %s\n",
                dropped.hasMatch() ? dropped.captured(1).toInt() : 0,
                honestCount - int(toldSpread.count),
                bingoClaims + jackpotClaims - int(bingo.count) - int(jackpot.count),
                log.contains(QStringLiteral("holds back the answers")) ? "yes" : "no");
    std::printf("  lines of the host in the game: %d in the channel (%d calls), %d private (%d to "
                "hostile players)\n",
                channelLines, int(calls.size()), privateLines, privateToHostile);
    std::printf("  host: %.2f s of processor time in %.0f s (%.2f%% of one core), peak memory "
                "%.1f MB\n",
                use.seconds, running, 100.0 * use.seconds / running, use.peakMegabytes);
    std::printf("  left after its goodbye: %s\n",
                ended && goodbyeAt >= 0 && host.process.exitCode() == 0 ? "yes" : "NO");
    return 0;
}

// What the engine keeps: a game open for cards and that many distinct nicks talking to it, each
// once privately and once in the channel.
int nicks(int count) {
    class Silent final : public HostOutput {
    public:
        void sayInChannel(const std::string&) override {}
        void sayToPlayer(const std::string&, const std::string&) override {}
    } output;
    SeededRandomSource random(1);
    HostSettings settings;
    settings.hostName = "BingoHost";
    HostEngine engine(settings, output, random, HostTime{0});
    engine.advanceTo(HostTime{0});
    const double before = processUse(::getpid()).peakMegabytes;
    QElapsedTimer wall;
    wall.start();
    for (int nick = 0; nick < count; ++nick) {
        const std::string name = "Nick" + std::to_string(nick);
        const HostTime now{nick / 1000};
        engine.receivePrivate(now, name, "hello");
        engine.receiveInChannel(now, name, "!scores");
    }
    const double after = processUse(::getpid()).peakMegabytes;
    std::printf("%d distinct nicks in one game: %.1f s, the engine remembers %zu nicks; peak "
                "memory %.1f MB before, %.1f MB after\n",
                count, double(wall.elapsed()) / 1000.0, engine.nicksRemembered(), before, after);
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
    CrowdClient sender("Sender", kChannel);
    CrowdClient listener("Listener", kChannel);
    sender.connectTo(server.port());
    listener.connectTo(server.port());
    if (!QTest::qWaitFor([&] { return sender.joined() && listener.joined(); }, 10000)) {
        return 1;
    }
    QTest::qWait(2000);
    const qint64 sentAt = CrowdClient::crowdClock();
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
    // A crowd needs a socket each, and so does the server for it.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    const QStringList args = app.arguments();
    const auto number = [&](int index, double fallback) {
        return args.size() > index ? args.at(index).toDouble() : fallback;
    };
    const QString mode = args.value(1);
    if (mode == u"idle") {
        return idle(int(number(2, 60)));
    }
    if (mode == u"server") {
        return serverPace(int(number(2, 20)));
    }
    if (mode == u"crowd") {
        return crowd(int(number(2, 300)), int(number(3, 10)), number(4, 2), int(number(5, 20)),
                     args.value(6, QStringLiteral("5,1")), int(number(7, 0)));
    }
    if (mode == u"nicks") {
        return nicks(int(number(2, 1000000)));
    }
    std::fprintf(stderr, "usage: bingohost_load idle [seconds] | crowd [honest] [hostile] [pace] "
                         "[wait] [flood] [late] | nicks [count] | server [messages]\n");
    return 2;
}
