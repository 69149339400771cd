#include "chatlink/bridge_loader.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "storage/data_folder.h"
#include "storage/settings_file.h"
#include "window/card_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>

int main(int argc, char* argv[]) {
    // Names the data folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("bingocard"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BINGOCARD_VERSION));
    QCommandLineParser options;
    // Qt's own options are single-dash words (-platform, -session): never read as -p -l -a ...
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    {
        // --help and --version answer before the window system is reached, so with no display too.
        QCoreApplication commandLine(argc, argv);
        options.parse(QCoreApplication::arguments());
        if (options.isSet(help)) {
            options.showHelp();
        }
        if (options.isSet(version)) {
            options.showVersion();
        }
    }
    QApplication app(argc, argv);
    options.process(app); // strict now that Qt has taken its own options out
    // Ties the window to its desktop entry, and so to its icon, on Wayland.
    QApplication::setDesktopFileName(QStringLiteral(BINGOCARD_APP_ID));
    LoadedBridge loaded = loadBridge();
    SystemClock clock;
    RandomSource random(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
    CardWindow window(loaded.bridge.get(), clock, random, defaultSettingsLocation(),
                      defaultDataLocation(QDir::currentPath()));
    window.start();
    return app.exec();
}
