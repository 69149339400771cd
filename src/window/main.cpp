#include "chatlink/bridge_loader.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "storage/settings_file.h"
#include "window/card_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    LoadedBridge loaded = loadBridge();
    if (!loaded.bridge) {
        std::fprintf(stderr, "bingocard: the chat bridge (wadapi) could not be loaded: %s\n",
                     qUtf8Printable(loaded.error));
    }
    SystemClock clock;
    RandomSource random(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
    CardWindow window(loaded.bridge.get(), clock, random, defaultSettingsLocation(),
                      QDir::currentPath(), loaded.error);
    window.start();
    return app.exec();
}
