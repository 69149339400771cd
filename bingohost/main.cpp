#include "bingohost/bingo_host.h"
#include "bingohost/host_log.h"
#include "bingohost/host_options.h"
#include "bingohost/stop_signals.h"
#include "bingohost/system_random_source.h"
#include "bingohost/terminal_password.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QTextStream>
#include <csignal>

namespace {

QString secondsText(std::chrono::milliseconds duration) {
    return QString::number(double(duration.count()) / 1000.0) + QStringLiteral(" s");
}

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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bingohost"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BINGOHOST_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    HostCommandLine commandLine;
    switch (commandLine.parse(QCoreApplication::arguments())) {
    case HostCommandLine::Outcome::ShowHelp:
        out << commandLine.helpText();
        return 0;
    case HostCommandLine::Outcome::ShowVersion:
        out << "bingohost " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    case HostCommandLine::Outcome::Fail:
        err << "bingohost: " << commandLine.error() << "\nSee bingohost --help.\n";
        return 2;
    case HostCommandLine::Outcome::Run:
        break;
    }
    const HostOptions& options = commandLine.options();

    BingoHost::Settings settings;
    // Read once and kept in memory only; nothing started from here inherits it.
    QString password = qEnvironmentVariable(kPasswordVariable);
    qunsetenv(kPasswordVariable);
    if (!options.saslAccount.isEmpty() && password.isEmpty()) {
        const std::optional<QString> asked = askPasswordOnTerminal(
            QStringLiteral("Password of the account %1: ").arg(options.saslAccount));
        if (!asked || asked->isEmpty()) {
            err << "bingohost: --sasl needs the account's password: put it in " << kPasswordVariable
                << ".\n";
            return 2;
        }
        password = *asked;
    }
    std::optional<ClientCertificate> certificate;
    if (!options.clientCertificate.isEmpty()) {
        // Read once more: the file was checked when the options were.
        certificate = ClientCertificate::read(options.clientCertificate);
    }
    settings.irc =
        options.chat.ircSettings(options.nick, password, options.saslAccount, certificate);
    const QString loginText =
        !options.saslAccount.isEmpty()
            ? QStringLiteral("to the account %1 with its password").arg(options.saslAccount)
        : certificate ? QStringLiteral("with the client certificate ") + options.clientCertificate
                      : QStringLiteral("none");
    settings.irc.userName = QStringLiteral("bingohost");
    settings.irc.realName = QStringLiteral("bingohost");
    settings.irc.botMode = true;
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

    StopSignals stopSignals;
    if (!stopSignals.isValid()) {
        err << "bingohost: " << stopSignals.error() << '\n';
        return 1;
    }
    // A peer that goes away must not end the host: the connection sees it and tries again.
    std::signal(SIGPIPE, SIG_IGN);

    logLine(QStringLiteral("bingohost %1: %2, calls every %3, cards taken for %4, %5 games, "
                           "jackpot %6, wins %7, server password %8, login %9.")
                .arg(QCoreApplication::applicationVersion(), options.chat.toString(),
                     secondsText(options.pace), secondsText(options.wait),
                     options.games > 0 ? QString::number(options.games) : QStringLiteral("endless"),
                     jackpotText(options.jackpot),
                     options.scoresPath.isEmpty() ? QStringLiteral("not kept")
                                                  : QStringLiteral("kept in ") + options.scoresPath,
                     settings.irc.password.isEmpty()
                         ? QStringLiteral("none")
                         : QStringLiteral("from %1").arg(QLatin1StringView(kPasswordVariable)),
                     loginText));
    if (settings.irc.login.mechanism == SaslLogin::Mechanism::Plain && !settings.irc.secure) {
        logLine(QStringLiteral("The account's password goes to the server without TLS (irc://); "
                               "use ircs:// on a network outside this machine."));
    }

    SystemRandomSource random;
    BingoHost host(settings, random);
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &host, [&host](int signalNumber) {
        logLine(QStringLiteral("Signal %1: stopping.").arg(signalNumber));
        host.stop();
    });
    QObject::connect(&host, &BingoHost::finished, &app,
                     [&host] { QCoreApplication::exit(host.exitCode()); });
    host.start();
    return QCoreApplication::exec();
}
