#pragma once

#include "chatlink/chat_address.h"
#include "host/host_engine.h"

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
    // The server's allowance for the host's lines: this many at once, then one every interval.
    int floodBurst = 5;
    std::chrono::milliseconds floodInterval{1000};
};

// The environment variable that holds the server password: a command line is visible to every
// user of the machine, the environment only to the user.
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
