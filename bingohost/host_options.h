#pragma once

#include "host/host_engine.h"
#include "irc/chat_address.h"

#include <QCommandLineParser>
#include <QString>

// What the command line asks of the host.
struct HostOptions {
    ChatAddress chat;
    QString nick = QStringLiteral("BingoHost");
    std::chrono::milliseconds pace{4000};
    std::chrono::milliseconds wait{60000};
    int games = 0; // until stopped
    JackpotChoice jackpot = JackpotChoice::Alternating;
    QString scoresPath;     // empty: wins are not kept between runs
    QString caCertificates; // a PEM file of authorities to trust beside the system's
    // The account to log in to with its password (SASL PLAIN); empty: none.
    QString saslAccount;
    // A PEM file with the client certificate and its key: shown to the server, and, without
    // saslAccount, the login (SASL EXTERNAL).
    QString clientCertificate;
};

// The environment variable that holds the password, of the account with --sasl, else of the
// server: a command line is visible to every user of the machine, the environment only to the
// user.
inline constexpr char kPasswordVariable[] = "BINGOHOST_IRC_PASSWORD";

// Reads the command line into HostOptions, with a plain-words error for anything it cannot use.
class HostCommandLine {
public:
    enum class Outcome { Run, ShowHelp, ShowVersion, Fail };

    HostCommandLine();
    Outcome parse(const QStringList& arguments);

    const HostOptions& options() const { return options_; }
    QString error() const { return error_; }
    QString helpText() const { return parser_.helpText(); }

private:
    bool readOptions();

    QCommandLineParser parser_;
    HostOptions options_;
    QString error_;
};
