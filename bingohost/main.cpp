// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/bingo_host.h"
#include "bingohost/display_board.h"
#include "bingohost/display_files.h"
#include "bingohost/display_server.h"
#include "bingohost/draw_verification.h"
#include "bingohost/host_log.h"
#include "bingohost/host_options.h"
#include "bingohost/stop_signals.h"
#include "bingohost/system_random_source.h"
#include "bingohost/terminal_password.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QTextStream>
#include <csignal>
#include <unistd.h>

namespace {

// Milliseconds as seconds with their fraction: 1500 ms gives "1.5 s" and 1000 ms gives "1 s",
// since QString::number writes a double in its shortest form, up to six significant digits.
QString secondsText(std::chrono::milliseconds duration) {
    return QString::number(double(duration.count()) / 1000.0) + QStringLiteral(" s");
}

// Alternating, and any value outside the listed ones, leaves the switch and gets the text after
// it.
QString jackpotText(JackpotChoice jackpot) {
    switch (jackpot) {
    case JackpotChoice::FourCorners:
        return QStringLiteral("four corners");
    case JackpotChoice::InnerSquare:
        return QStringLiteral("inner square");
    case JackpotChoice::None:
        return QStringLiteral("none");
    case JackpotChoice::Alternating:
        break;
    }
    return QStringLiteral("four corners and inner square in turn");
}

// --store-password-in-keyring and --forget-password-in-keyring: the keyring's entry for the
// server and nick, and nothing else. The password is read from the standard input, without echo
// from a terminal, so that it is never on a command line.
int changeKeyring(const HostOptions& options, QTextStream& out, QTextStream& err) {
    // where names the server and account in the prompt and in every message below.
    const KeyringEntry entry = keyringEntryOf(options);
    const QString where = entry.server() + QStringLiteral(" as ") + entry.account;
    // On a terminal the prompt asks with echo off, and askPasswordOnTerminal gives nothing only
    // when input ends before anything is typed, hence the reason set here; from a pipe or file,
    // readPasswordLine fills in why itself.
    PasswordKeyring::Result result;
    if (options.keyring == HostOptions::Keyring::StorePassword) {
        QString why;
        std::optional<QString> password;
        if (isatty(STDIN_FILENO) == 1) {
            password = askPasswordOnTerminal(QStringLiteral("Password for %1: ").arg(where));
            why = QStringLiteral("is missing.");
        } else {
            QFile input;
            static_cast<void>(input.open(stdin, QIODevice::ReadOnly));
            password = readPasswordLine(input, &why);
        }
        // A password that is there but empty fails as a missing one does: exit code 2, before the
        // keyring is touched.
        if (!password || password->isEmpty()) {
            err << "bingohost: the password read from the standard input "
                << (password ? QStringLiteral("is empty.") : why) << '\n';
            return 2;
        }
        result = PasswordKeyring().store(entry, *password);
    } else {
        result = PasswordKeyring().forget(entry);
    }
    // Exit codes: 0 when the keyring did as asked, 1 when there was nothing to forget or the
    // keyring could not be used; Unavailable leaves the switch to print the keyring's own problem.
    switch (result.outcome) {
    case PasswordKeyring::Outcome::Done:
        out << (options.keyring == HostOptions::Keyring::StorePassword
                    ? QStringLiteral("The password for %1 is kept in the keyring.\n")
                    : QStringLiteral("The password for %1 was removed from the keyring.\n"))
                   .arg(where);
        return 0;
    case PasswordKeyring::Outcome::NotFound:
        err << "bingohost: the keyring holds no password for " << where << ".\n";
        return 1;
    case PasswordKeyring::Outcome::Unavailable:
        break;
    }
    err << "bingohost: " << result.problem << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bingohost"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BINGOHOST_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    HostCommandLine commandLine;
    // The display token is taken from the environment and removed at once, before parsing, so it
    // is gone whatever the outcome.
    const QString tokenVariable = qEnvironmentVariable(kDisplayTokenVariable);
    qunsetenv(kDisplayTokenVariable);
    // Help and version end with 0, verifying a draw ends with 0 only when it matches, and a bad
    // command line ends with 2; only Run goes on.
    switch (commandLine.parse(QCoreApplication::arguments(), tokenVariable)) {
    case HostCommandLine::Outcome::ShowHelp:
        out << commandLine.helpText();
        return 0;
    case HostCommandLine::Outcome::ShowVersion:
        out << "bingohost " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    case HostCommandLine::Outcome::Verify: {
        const DrawVerification verification = verifyDraw(commandLine.drawToVerify());
        out << verification.text;
        return verification.matches ? 0 : 1;
    }
    case HostCommandLine::Outcome::Fail:
        err << "bingohost: " << commandLine.error() << "\nSee bingohost --help.\n";
        return 2;
    case HostCommandLine::Outcome::Run:
        break;
    }
    // A reference into commandLine, which lives until main returns.
    const HostOptions& options = commandLine.options();

    // Storing or forgetting a keyring password is all such a run does: no connection is made.
    if (options.keyring == HostOptions::Keyring::StorePassword ||
        options.keyring == HostOptions::Keyring::ForgetPassword) {
        return changeKeyring(options, out, err);
    }
    QString passwordError;
    // The password comes from the keyring when asked for, otherwise from readServerPassword; a
    // failure either way ends the run with 2.
    std::optional<ServerPassword> password = options.keyring == HostOptions::Keyring::ReadPassword
                                                 ? readKeyringPassword(options, &passwordError)
                                                 : readServerPassword(&passwordError);
    // Read once and kept in memory only; nothing started from here inherits it.
    qunsetenv(kPasswordVariable);
    if (!password) {
        err << "bingohost: " << passwordError << '\n';
        return 2;
    }
    // A SASL account needs a password; if none came from those sources it is asked on the
    // terminal, which gives nothing when the standard input is not one, so an unattended start
    // fails here with 2. Its source then reads "the terminal" in the log line below.
    if (!options.saslAccount.isEmpty() && password->text.isEmpty()) {
        const std::optional<QString> asked = askPasswordOnTerminal(
            QStringLiteral("Password of the account %1: ").arg(options.saslAccount));
        if (!asked || asked->isEmpty()) {
            err << "bingohost: --sasl needs the account's password: put it in " << kPasswordVariable
                << " or the credential " << kPasswordCredential << ".\n";
            return 2;
        }
        password = ServerPassword{*asked, QStringLiteral("the terminal")};
    }
    std::optional<ClientCertificate> certificate;
    if (!options.clientCertificate.isEmpty()) {
        // Read once more: the file was checked when the options were.
        certificate = ClientCertificate::read(options.clientCertificate);
    }

    BingoHost::Settings settings;
    settings.irc =
        options.chat.ircSettings(options.nick, password->text, options.saslAccount, certificate);
    // The account wins over a certificate when both are given: the account is shown, else the
    // certificate's path, else none.
    const QString loginText =
        !options.saslAccount.isEmpty()
            ? QStringLiteral("to the account %1 with its password from %2")
                  .arg(options.saslAccount, password->source)
        : certificate ? QStringLiteral("with the client certificate ") + options.clientCertificate
                      : QStringLiteral("none");
    settings.irc.userName = QStringLiteral("bingohost");
    settings.irc.sendBurst = options.floodBurst;
    settings.irc.sendIntervalMs = int(options.floodInterval.count());
    settings.irc.realName = QStringLiteral("bingohost");
    settings.irc.botMode = true;
    // A path that yields no PEM certificate stops the run with 2 rather than connecting without
    // the extra authorities.
    if (!options.caCertificates.isEmpty()) {
        settings.irc.extraCaCertificates =
            QSslCertificate::fromPath(options.caCertificates, QSsl::Pem);
        if (settings.irc.extraCaCertificates.isEmpty()) {
            err << "bingohost: " << options.caCertificates
                << " holds no certificate in PEM form.\n";
            return 2;
        }
    }
    settings.game.pace = options.pace;
    settings.game.registrationWait = options.wait;
    settings.game.games = options.games;
    settings.game.jackpot = options.jackpot;
    settings.scoresPath = options.scoresPath;

    // Set up before anything starts, so failing to catch SIGINT and SIGTERM ends the run with 1
    // before a connection or display exists.
    StopSignals stopSignals;
    if (!stopSignals.isValid()) {
        err << "bingohost: " << stopSignals.error() << '\n';
        return 1;
    }
    // A peer that goes away must not end the host: the connection sees it and tries again.
    std::signal(SIGPIPE, SIG_IGN);

    // One line with every setting in force; a games count of 0 or less reads "endless", and the
    // server password is reported from what went into the IRC settings.
    logLine(QStringLiteral("bingohost %1: %2, calls every %3, cards taken for %4, %5 games, "
                           "jackpot %6, wins %7, server password %8, login %9, lines to the "
                           "server %10 at once then one every %11.")
                .arg(QCoreApplication::applicationVersion(), options.chat.toString(),
                     secondsText(options.pace), secondsText(options.wait),
                     options.games > 0 ? QString::number(options.games) : QStringLiteral("endless"),
                     jackpotText(options.jackpot),
                     options.scoresPath.isEmpty() ? QStringLiteral("not kept")
                                                  : QStringLiteral("kept in ") + options.scoresPath,
                     settings.irc.password.isEmpty() ? QStringLiteral("none")
                                                     : QStringLiteral("from ") + password->source,
                     loginText, QString::number(options.floodBurst),
                     secondsText(options.floodInterval)));
    // PLAIN sends the password as it is, so without TLS it travels readable; the run goes on, with
    // a warning logged.
    if (settings.irc.login.mechanism == SaslLogin::Mechanism::Plain && !settings.irc.secure) {
        logLine(QStringLiteral("The account's password goes to the server without TLS (irc://); "
                               "use ircs:// on a network outside this machine."));
    }

    // The display follows the engine from the start, so a page opened early shows the host
    // getting ready.
    DisplayBoard board;
    std::unique_ptr<DisplayServer> display;
    // Only when an address was given; a port that cannot be listened on ends the run with 1. The
    // display server and the display files read the same board.
    if (options.displayAddress) {
        DisplayServer::Settings displaySettings;
        displaySettings.address = *options.displayAddress;
        displaySettings.port = options.displayPort;
        displaySettings.token = options.displayToken;
        display = std::make_unique<DisplayServer>(board, displaySettings);
        QString problem;
        if (!display->listen(&problem)) {
            err << "bingohost: cannot serve the display on " << options.displayAddress->toString()
                << " port " << options.displayPort << ": " << problem << '\n';
            return 1;
        }
    }
    std::unique_ptr<DisplayFiles> displayFiles;
    // The folder is written from the same board; failing to start keeps the host from running at
    // all.
    if (!options.displayFolder.isEmpty()) {
        displayFiles = std::make_unique<DisplayFiles>(board, options.displayFolder);
        QString problem;
        if (!displayFiles->start(&problem)) {
            err << "bingohost: cannot keep the display files: " << problem << '\n';
            return 1;
        }
        logLine(QStringLiteral("The display files are kept in %1.").arg(options.displayFolder));
    }
    // board is declared before host, so it is destroyed after it and the host's pointer stays
    // valid for the host's whole life; random likewise.
    settings.observer = &board;

    SystemRandomSource random;
    BingoHost host(settings, random);
    // A stop signal only asks the host to stop; the application quits, with the host's exit code,
    // when the host reports finished.
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &host, [&host](int signalNumber) {
        logLine(QStringLiteral("Signal %1: stopping.").arg(signalNumber));
        host.stop();
    });
    QObject::connect(&host, &BingoHost::finished, &app,
                     [&host] { QCoreApplication::exit(host.exitCode()); });
    // exec returns the code passed to QCoreApplication::exit once the host finishes.
    host.start();
    return QCoreApplication::exec();
}
