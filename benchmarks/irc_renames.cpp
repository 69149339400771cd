// SPDX-License-Identifier: GPL-3.0-or-later
// How the real window keeps up with a channel whose people change nick without end. A server of
// this program's own, on the loopback in a thread of its own, welcomes the card (Bea) into
// #bingo with a crowd already there, then sends the renames at once, as fast as the card takes
// them. Not a Google Benchmark; run by hand (built with -DBINGOCARD_BENCHMARKS=ON):
//
//   QT_QPA_PLATFORM=offscreen build/irc_renames [renames=10000] [who=others|card] [crowd=5000]
//
// others: the crowd's nicks change in turn; card: the server renames the card itself each time.
// Reports how long the renames took to be read, the processor time per rename, and the longest
// time the window's event loop did not turn (a 1 ms timer notes every turn).
#include "loopback_peer.h"
#include "processor_seconds.h"
#include "support/irc_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int renames = args.size() > 1 ? args.at(1).toInt() : 10000;
    const bool renameCard = args.size() > 2 && args.at(2) == QLatin1String("card");
    const int crowd = args.size() > 3 ? args.at(3).toInt() : 5000;

    quint16 port = 0;
    const int listener = listenOnLoopback(port);
    if (listener < 0) {
        return 1;
    }
    std::atomic<bool> welcomed = false;
    std::atomic<bool> go = false;
    std::thread server([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        QByteArray welcome = ":irc.test 001 Bea :Welcome\r\n:Bea!u@h JOIN #bingo\r\n";
        QByteArray names;
        for (int i = 0; i < crowd; ++i) {
            names += " p" + QByteArray::number(i);
            if (names.size() > 400 || i + 1 == crowd) {
                welcome += ":irc.test 353 Bea = #bingo :" + names + "\r\n";
                names.clear();
            }
        }
        welcome += ":irc.test 366 Bea #bingo :End of NAMES list\r\n";
        writeAll(peer, welcome);
        welcomed = true;
        while (!go) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        QByteArray lines;
        for (int i = 0; i < renames; ++i) {
            if (renameCard) {
                const QByteArray from = i == 0 ? QByteArray("Bea") : "Bea" + QByteArray::number(i);
                lines += ":" + from + "!u@h NICK :Bea" + QByteArray::number(i + 1) + "\r\n";
            } else {
                const int who = i % std::max(crowd, 1);
                const int round = i / std::max(crowd, 1);
                const QByteArray from = "p" + QByteArray::number(who) +
                                        (round ? "_" + QByteArray::number(round) : QByteArray());
                lines += ":" + from + "!u@h NICK :p" + QByteArray::number(who) + "_" +
                         QByteArray::number(round + 1) + "\r\n";
            }
        }
        // A last line that tells the card all renames are read.
        lines += ":Sam!u@h PRIVMSG #bingo :done\r\n";
        writeAll(peer, lines);
        char ignored[4096];
        while (::read(peer, ignored, sizeof ignored) > 0) {
        }
        ::close(peer);
    });

    IrcWindow window(port);
    if (!window.waitUntilJoined() || !QTest::qWaitFor([&] { return welcomed.load(); })) {
        std::fprintf(stderr, "the card did not join\n");
        return 1;
    }
    QTest::qWait(200);

    QElapsedTimer sinceTurn;
    qint64 longestStall = 0;
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTurn.restart()); });
    sinceTurn.start();
    turns.start();
    const double processorBefore = processorSeconds();
    QElapsedTimer wall;
    wall.start();
    go = true;
    const bool done = QTest::qWaitFor(
        [&] { return window.chat.transcript().text().contains("Sam:  done "); }, 600000);
    const double processor = processorSeconds() - processorBefore;
    const qint64 wallMs = wall.elapsed();
    turns.stop();
    std::printf("%d renames of %s in a crowd of %d: %s in %lld ms, %.1f us processor time each, "
                "longest stall of the event loop %lld ms\n",
                renames, renameCard ? "the card" : "others", crowd, done ? "read" : "NOT read",
                wallMs, processor * 1e6 / renames, longestStall);
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    window.chat.connection().close();
    server.join();
    return done ? 0 : 1;
}
