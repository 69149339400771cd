#pragma once

#include "chatlink/chat_address.h"
#include "host/host_engine.h"
#include "host/sealed_draw.h"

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
};

// What --verify checks: a draw the host revealed, and the commitment it sealed, if given.
struct DrawToVerify {
    DrawSeed seed{};
    int game = 0;
    std::optional<Sha256Digest> commitment;
};

// The environment variable that holds the server password: a command line is visible to every
// user of the machine, the environment only to the user.
inline constexpr char kPasswordVariable[] = "BINGOHOST_IRC_PASSWORD";

// Reads the command line into HostOptions, with a plain-words error for anything it cannot use.
class HostCommandLine {
public:
    enum class Outcome { Run, ShowHelp, ShowVersion, Verify, Fail };

    HostCommandLine();
    Outcome parse(const QStringList& arguments);

    const HostOptions& options() const { return options_; }
    const DrawToVerify& drawToVerify() const { return drawToVerify_; }
    QString error() const { return error_; }
    QString helpText() const { return parser_.helpText(); }

private:
    bool readOptions();
    bool readDrawToVerify();

    QCommandLineParser parser_;
    HostOptions options_;
    DrawToVerify drawToVerify_;
    QString error_;
};
