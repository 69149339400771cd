// SPDX-License-Identifier: GPL-3.0-or-later
// How much processor time the real window takes while the auto-mark cycle runs against the demo
// host with the default interval, so nearly all of the time is spent in the pause between passes.
//
//   xvfb-run -a build/auto_mark_idle [seconds=30] [chat kB=0] [bridge=build/libwadapi.so]
//
// Selects and registers all eight cards, fills the chat with lines of 1000 characters (sent to
// nobody, which the demo room shows) until it holds the given kilobytes, clicks "Start Auto
// Mark", clicks "Stop Auto Mark" after the given time, and prints the processor time of the
// process over that stretch.
#include "processor_seconds.h"

#include "chatlink/bridge_loader.h"
#include "chatlink/library_chat.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "play/captions.h"
#include "window/card_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.size() > 1 ? args.at(1).toInt() : 30;
    const int chatKilobytes = args.size() > 2 ? args.at(2).toInt() : 0;
    const QString bridgePath =
        args.size() > 3 ? args.at(3) : app.applicationDirPath() + QStringLiteral("/libwadapi.so");

    LoadedBridge loaded = loadBridgeFrom(bridgePath);
    if (!loaded.bridge) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(bridgePath),
                     qPrintable(loaded.error));
        return 1;
    }
    QTemporaryDir settingsDir;
    QTemporaryDir dataDir;
    SystemClock clock;
    RandomSource random(1);
    LibraryChat chat(*loaded.bridge, clock);
    CardWindow window(&chat, clock, random, settingsDir.path(), dataDir.path());
    window.start();
    for (int c = 1; c <= Board::kCards; ++c) {
        window.checkBoxWidget(c)->click();
    }
    window.registerButton()->click();
    const QString filler(1000, u'x');
    for (int sent = 0; sent < 100000; ++sent) {
        chat.fetchText();
        if (chat.text().bytes().size() >= qsizetype(chatKilobytes) * 1024) {
            break;
        }
        chat.send(QStringLiteral("Nobody"), filler);
    }

    double cpuStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(0, &window, [&] {
        cpuStart = processorSeconds();
        wall.start();
        window.autoMarkButton()->click(); // the cycle runs on its timer from here
    });
    QTimer::singleShot(seconds * 1000, &window, [&] {
        window.autoMarkButton()->click(); // asks it to stop
        const double cpu = processorSeconds() - cpuStart;
        const double elapsed = double(wall.elapsed()) / 1000.0;
        std::printf("auto mark ran %.1f s of wall time, %.3f s of processor time: %.2f%% of one "
                    "core (interval %d tenths; chat %.2f MB; last label \"%s\")\n",
                    elapsed, cpu, 100.0 * cpu / elapsed, window.game().settings().markInterval,
                    double(chat.text().bytes().size()) / 1e6,
                    qPrintable(calledCountCaption(window.game().state().called.count())));
        std::fflush(stdout);
        // exit, not quit: quit closes the window, and closing the window ends the process at once.
        QCoreApplication::exit(0);
    });
    return app.exec();
}
