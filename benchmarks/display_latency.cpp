// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a call reaches the caller's display: the host program plays a whole game of 75 calls
// in a channel of a real ngircd on the loopback, nobody claims, and headless chromium keeps pages
// of the display open. Each page notes when each new latest call appeared in it; the host's state
// says when it made the call. Not a Google Benchmark; run by hand (built with
// -DBINGOCARD_BENCHMARKS=ON, the browser installed by scripts/setup.sh --tests):
//
//   build/display_latency [pace=1] [pages=1]
//
// pages: how many pages watch at once, the board and then overlays by turns.
#include "support/bingohost_players.h"
#include "support/browser_driver.h"
#include "support/free_port.h"
#include "support/ngircd_server.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const double pace = args.size() > 1 ? args.at(1).toDouble() : 1.0;
    const int pageCount = args.size() > 2 ? args.at(2).toInt() : 1;
    if (pace < 0.1 || pageCount < 1) {
        std::fprintf(stderr, "usage: display_latency [pace=1] [pages=1]\n");
        return 2;
    }

    NgircdServer server;
    BrowserDriver browser;
    if (!server.start() || !browser.start()) {
        std::fprintf(stderr, "%s%s\n", qPrintable(server.error()), qPrintable(browser.error()));
        return 1;
    }
    const quint16 port = freePort();
    HostProcess host;
    if (!host.start({QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(server.port()),
                     QStringLiteral("--display=127.0.0.1:%1").arg(port), QStringLiteral("--wait=3"),
                     QStringLiteral("--pace=%1").arg(pace), QStringLiteral("--games=1")})) {
        std::fprintf(stderr, "the host did not start\n");
        return 1;
    }
    QList<int> pages;
    for (int i = 0; i < pageCount; ++i) {
        const QString look = i % 2 == 0 ? QString() : QStringLiteral("?overlay");
        QTest::qWait(i == 0 ? 500 : 0);
        const std::optional<int> page =
            browser.open(QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(look));
        if (!page) {
            std::fprintf(stderr, "%s\n", qPrintable(browser.error()));
            return 1;
        }
        pages << *page;
    }
    std::fprintf(stderr, "%d pages open; a game of 75 calls every %g s...\n", pageCount, pace);
    if (!browser.waitFor(pages.constFirst(),
                         QStringLiteral("document.querySelectorAll('.cell.called').length === 75"),
                         int(90000 * pace) + 30000)) {
        std::fprintf(stderr, "the game did not end: %s\n", qPrintable(browser.error()));
        return 1;
    }

    QList<qint64> delays;
    for (int page : std::as_const(pages)) {
        const QJsonArray seen =
            browser.evaluate(page, QStringLiteral("window.bingoLatestSeen")).toArray();
        for (const QJsonValue& call : seen) {
            const QJsonObject shown = call.toObject();
            delays << qint64(shown.value(QStringLiteral("shownAt")).toDouble() -
                             shown.value(QStringLiteral("calledAt")).toDouble());
        }
    }
    host.stop();
    if (delays.isEmpty()) {
        std::fprintf(stderr, "no call was seen\n");
        return 1;
    }
    std::sort(delays.begin(), delays.end());
    std::printf("pace %g s, %d pages: %lld calls shown; from the host's call to the page: median "
                "%lld ms, 90th percentile %lld ms, worst %lld ms\n",
                pace, pageCount, qint64(delays.size()), delays.at(delays.size() / 2),
                delays.at(delays.size() * 9 / 10), delays.constLast());
    return 0;
}
