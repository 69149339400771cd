// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/bridge_loader.h"
#include "chatlink/library_chat.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/switchable_chat.h"
#include "irc/chat_address.h"
#include "irc/irc_chat.h"
#include "storage/chat_choice.h"
#include "storage/data_folder.h"
#include "storage/settings_file.h"
#include "window/card_window.h"
#include "window/chat_connection_dialog.h"
#include "window/chat_password.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <cstdio>

namespace {

// Command-line mistakes print the message with the program's name on stderr and end with exit code
// 2.
int commandLineError(const QString& text) {
    std::fprintf(stderr, "bingocard: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Names the data folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("bingocard"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BINGOCARD_VERSION));
    QCommandLineParser options;
    // %1 is filled in with the environment variable's name, so the help text names the variable
    // the code reads.
    options.setApplicationDescription(
        QStringLiteral("Plays eight bingo cards along with a game in a chat room.\n"
                       "Without --chat the card uses the connection chosen last in Options, Chat "
                       "Connection..., or else the bridge library beside the program.\n"
                       "A password, the account's with --sasl or else the server's, is taken from "
                       "%1, or from the keyring when the connection keeps it there, or asked for "
                       "at start.")
            .arg(QLatin1StringView(kCardPasswordVariable)));
    // Qt's own options are single-dash words (-platform, -session): never read as -p -l -a ...
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    const QCommandLineOption chat(
        QStringLiteral("chat"),
        QStringLiteral("Play in an IRC channel: irc://SERVER[:PORT]/CHANNEL, or ircs:// for TLS "
                       "(ports 6667 and 6697 by default)."),
        QStringLiteral("address"));
    const QCommandLineOption nick(QStringLiteral("nick"),
                                  QStringLiteral("The nick the card goes by in the channel."),
                                  QStringLiteral("name"));
    const QCommandLineOption askPassword(
        QStringLiteral("ask-password"),
        QStringLiteral("Ask for the IRC server's password at start (unless %1 holds it).")
            .arg(QLatin1StringView(kCardPasswordVariable)));
    const QCommandLineOption sasl(
        QStringLiteral("sasl"),
        QStringLiteral("Log in to this account with its password (SASL PLAIN); without the login "
                       "the card does not join."),
        QStringLiteral("account"));
    const QCommandLineOption clientCertificate(
        QStringLiteral("client-cert"),
        QStringLiteral("With ircs://, show the server this client certificate (a PEM file with the "
                       "certificate and its key) and, without --sasl, log in to the account it is "
                       "registered to (SASL EXTERNAL)."),
        QStringLiteral("file"));
    options.addOptions({chat, nick, askPassword, sasl, clientCertificate});
    // The choice starts as the one remembered in the settings; the options below replace it or
    // change parts of it.
    ChatChoice choice;
    const QString settingsLocation = defaultSettingsLocation();
    {
        // --help, --version and mistakes in the options are answered before the window system is
        // reached, so with no display too.
        QCoreApplication commandLine(argc, argv);
        // parse, not process: Qt's own options are still in the arguments here, so unknown options
        // must not end the program yet. The strict check waits for process once QApplication has
        // taken them out.
        options.parse(QCoreApplication::arguments());
        if (options.isSet(help)) {
            // showHelp and showVersion print and end the process, so nothing below runs for them.
            options.showHelp();
        }
        if (options.isSet(version)) {
            options.showVersion();
        }
        choice = readChatChoice(settingsLocation);
        if (options.isSet(chat)) {
            QString error;
            const std::optional<ChatAddress> address =
                ChatAddress::parse(options.value(chat), &error);
            if (!address) {
                return commandLineError(error);
            }
            if (!options.isSet(nick)) {
                return commandLineError(
                    QStringLiteral("--chat needs --nick NAME, the card's nick."));
            }
            // --chat replaces the whole remembered choice, so no remembered account, certificate
            // or password setting carries over to the new address.
            choice = ChatChoice{};
            choice.kind = ChatChoice::Kind::IrcServer;
            choice.host = address->host;
            choice.port = address->port;
            choice.secure = address->secure;
            choice.channel = address->channel;
        } else if (choice.kind != ChatChoice::Kind::IrcServer) {
            for (const QCommandLineOption* option : {&nick, &sasl, &clientCertificate}) {
                if (options.isSet(*option)) {
                    return commandLineError(QStringLiteral("--%1 goes with --chat "
                                                           "irc://SERVER/CHANNEL.")
                                                .arg(option->names().constFirst()));
                }
            }
        }
        if (options.isSet(sasl)) {
            // Trimmed, so an account of only spaces becomes empty and is refused.
            choice.saslAccount = options.value(sasl).trimmed();
            if (choice.saslAccount.isEmpty()) {
                return commandLineError(
                    QStringLiteral("--sasl takes the name of the account to log in to."));
            }
        }
        if (options.isSet(clientCertificate)) {
            choice.clientCertificate = options.value(clientCertificate);
            if (!choice.secure) {
                return commandLineError(
                    QStringLiteral("--client-cert is for a chat address with ircs://."));
            }
            QString problem;
            // The file is read here only to check it at start; the choice keeps just its path.
            if (!ClientCertificate::read(choice.clientCertificate, &problem)) {
                return commandLineError(problem);
            }
        }
        if (options.isSet(askPassword)) {
            // The option can only turn the prompt on, never off for a remembered choice that asks.
            choice.needsPassword = true;
        }
        if (options.isSet(nick)) {
            choice.nick = options.value(nick);
            if (const QString problem = nickProblem(choice.nick); !problem.isEmpty()) {
                return commandLineError(problem);
            }
        }
        // Checks the choice as it stands after the options, so a combination that cannot be used
        // also ends up as the default choice.
        if (const QString problem = choice.problem(); !problem.isEmpty()) {
            // A remembered choice that no longer reads right: play as without one.
            std::fprintf(stderr, "bingocard: the remembered chat connection cannot be used: %s\n",
                         qPrintable(problem));
            choice = ChatChoice{};
        }
    }
    // Built only after the command-line application above has been destroyed at the end of its
    // block; Qt allows one application object at a time.
    QApplication app(argc, argv);
    options.process(app); // strict now that Qt has taken its own options out
    // Ties the window to its desktop entry, and so to its icon, on Wayland.
    QApplication::setDesktopFileName(QStringLiteral(BINGOCARD_APP_ID));
    SystemClock clock;
    // The bridge library stays loaded for the life of the process.
    LoadedBridge loaded;
    std::unique_ptr<Chat> chatInUse;
    QString bridgeError;
    // Stays null for the library and simulated chats; for IRC it points into the IrcChat, which
    // the switchable chat owns afterwards.
    IrcConnection* irc = nullptr;
    if (choice.kind == ChatChoice::Kind::IrcServer) {
        // Kept in memory and in the keyring only: never written to a file or a log.
        const QString password = chatPasswordAtStart(
            choice, PasswordKeyring(), [&] { return askIrcPassword(nullptr, choice); },
            [](const QString& problem) {
                // The window does not exist yet, so the box has no parent.
                QMessageBox::information(nullptr, QStringLiteral("Chat Connection"), problem);
            });
        auto ircChat = std::make_unique<IrcChat>(choice.ircSettings(password));
        irc = &ircChat->connection();
        chatInUse = std::move(ircChat);
    } else {
        // The simulated host is loaded for that choice; every other kind that is not IRC loads the
        // bridge library.
        loaded =
            choice.kind == ChatChoice::Kind::SimulatedHost ? loadSimulatedHost() : loadBridge();
        if (loaded.bridge) {
            chatInUse = std::make_unique<LibraryChat>(*loaded.bridge, clock);
        } else {
            // Without a bridge chatInUse stays null and the card runs with no chat; the error goes
            // on to the window through bridgeError.
            std::fprintf(stderr, "bingocard: the chat bridge (wadapi) could not be loaded: %s\n",
                         qUtf8Printable(loaded.error));
        }
        bridgeError = loaded.error;
    }
    // A chat that another may replace while the card runs, for a channel chosen in the dialog.
    std::unique_ptr<SwitchableChat> switchable;
    // With no chat, switchable stays null and the window gets a null chat and no chat changer.
    if (chatInUse) {
        switchable = std::make_unique<SwitchableChat>(std::move(chatInUse));
    }
    // Seeded from the wall clock in milliseconds, so two starts a millisecond or more apart get
    // different seeds.
    RandomSource random(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
    CardWindow window(switchable.get(), clock, random, settingsLocation,
                      defaultDataLocation(QDir::currentPath()), bridgeError);
    window.setChatConnection(choice, irc);
    if (switchable) {
        // The changer refers to switchable by reference; switchable lives in main until after
        // app.exec returns, so it outlives the event loop that calls the changer.
        window.setChatChanger([&switchable](const IrcSettings& settings) {
            return switchToIrc(*switchable, settings);
        });
    }
    window.start();
    return app.exec();
}
