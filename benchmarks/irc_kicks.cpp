// SPDX-License-Identifier: GPL-3.0-or-later
// How the real window stands a storm of kicks: a server of this program's own, on the loopback in
// a thread of its own, welcomes the card (Bea) into #bingo, then kicks it and puts it back at
// once, cycle after cycle, as fast as the card reads. Not a Google Benchmark; run by hand (built
// with -DBINGOCARD_BENCHMARKS=ON):
//
//   QT_QPA_PLATFORM=offscreen build/irc_kicks [cycles=20000]
//
// The window is the program's own, message boxes and all. Reports how long the cycles took to be
// read, the process's peak of resident memory (VmHWM) before and after them, the longest time the
// window's event loop did not turn (a 1 ms timer notes every turn) and how many message boxes
// stand at the end. The figures are taken by a timer, which also runs inside any box's own event
// loop.
#include "core/clock.h"
#include "core/random_source.h"
#include "irc/irc_chat.h"
#include "loopback_peer.h"
#include "support/irc_card.h"
#include "window/card_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// The process's peak resident memory so far, in kB.
long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int cycles = args.size() > 1 ? args.at(1).toInt() : 20000;

    quint16 port = 0;
    const int listener = listenOnLoopback(port);
    if (listener < 0) {
        return 1;
    }
    std::atomic<bool> go = false;
    std::thread server([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        writeAll(peer, ":irc.test 001 Bea :Welcome\r\n:Bea!u@h JOIN #bingo\r\n");
        while (!go) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // In pieces, so that the server's own bytes do not count in the card's memory.
        const QByteArray cycle = ":Op!u@h KICK #bingo Bea :out\r\n:Bea!u@h JOIN #bingo\r\n";
        for (int sent = 0; sent < cycles;) {
            const int piece = std::min(1000, cycles - sent);
            writeAll(peer, cycle.repeated(piece));
            sent += piece;
        }
        // A last line that tells the card all cycles are read.
        writeAll(peer, ":Sam!u@h PRIVMSG #bingo :done\r\n");
        char ignored[4096];
        while (::read(peer, ignored, sizeof ignored) > 0) {
        }
        ::close(peer);
    });

    const ChatChoice choice = ircChoiceFor(port);
    IrcChat chat(choice.ircSettings());
    SystemClock clock;
    RandomSource random;
    QTemporaryDir settingsDir;
    QTemporaryDir dataDir;
    CardWindow window(&chat, clock, random, settingsDir.path(), dataDir.path());
    window.setChatConnection(choice, &chat.connection());
    window.start();
    if (!QTest::qWaitFor([&] { return chat.connection().isJoined(); }, 10000)) {
        std::fprintf(stderr, "the card did not join\n");
        return 1;
    }
    QTest::qWait(200);
    const long peakBefore = peakResidentKb();

    QElapsedTimer sinceTurn;
    qint64 longestStall = 0;
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTurn.restart()); });
    QElapsedTimer wall;
    qint64 readMs = -1;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (readMs < 0 && chat.transcript().text().contains("Sam:  done ")) {
            readMs = wall.elapsed();
        }
        // The problems queued behind the last line are told too.
        if ((readMs >= 0 && wall.elapsed() > readMs + 500) || wall.elapsed() > 600000) {
            int boxes = 0;
            for (const QMessageBox* box : window.findChildren<QMessageBox*>()) {
                boxes += box->isVisible();
            }
            std::printf("%d kick-and-join cycles: %s in %lld ms, peak resident memory %ld kB "
                        "before, %ld kB after, longest stall of the event loop %lld ms, %d "
                        "message box(es) standing\n",
                        cycles, readMs >= 0 ? "read" : "NOT read", readMs, peakBefore,
                        peakResidentKb(), longestStall, boxes);
            std::fflush(stdout);
            // Out at once, from inside any box's event loop, the server's thread with it.
            ::_exit(readMs >= 0 ? 0 : 1);
        }
    });
    sinceTurn.start();
    turns.start();
    wall.start();
    watch.start();
    go = true;
    return app.exec();
}
