// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_engine.h"
#include "irc/chat_address.h"
#include "keyring/password_keyring.h"

#include <QCommandLineParser>
#include <QHash>
#include <QHostAddress>
#include <QIODevice>
#include <QString>
#include <optional>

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
    // The account to log in to with its password (SASL PLAIN); empty: none.
    QString saslAccount;
    // A PEM file with the client certificate and its key: shown to the server, and, without
    // saslAccount, the login (SASL EXTERNAL).
    QString clientCertificate;
    // Where the caller's display is served; none when not asked for.
    std::optional<QHostAddress> displayAddress;
    quint16 displayPort = 0;
    QString displayToken;  // every request to the display must carry it; none when empty
    QString displayFolder; // where the display's text files go; none when empty
    // What the run does with the desktop's keyring: read the server password from it, or only
    // store one (read from the standard input) or remove one, and end.
    enum class Keyring { Unused, ReadPassword, StorePassword, ForgetPassword };
    Keyring keyring = Keyring::Unused;
};

// What --verify checks: a draw the host revealed, and the commitment it sealed, if given.
struct DrawToVerify {
    DrawSeed seed{};
    int game = 0;
    std::optional<Sha256Digest> commitment;
};

// The environment variable that holds the password, of the account with --sasl, else of the
// server: a command line is visible to every user of the machine, the environment only to the
// user.
inline constexpr char kPasswordVariable[] = "BINGOHOST_IRC_PASSWORD";
// The same for the display's token, which --display-token would show to every user.
inline constexpr char kDisplayTokenVariable[] = "BINGOHOST_DISPLAY_TOKEN";
// The keyring entry of the host's password: its server, and the --sasl account, else the nick.
KeyringEntry keyringEntryOf(const HostOptions& options);

// The name of the systemd credential that holds it for a host run as a service (LoadCredential=).
inline constexpr char kPasswordCredential[] = "irc-password";

// The password of the account with --sasl, else of the server.
struct ServerPassword {
    QString text;   // empty: none was given
    QString source; // where it came from, for the log; never the password itself
};

// The password from the environment variable, or else from the credential in
// $CREDENTIALS_DIRECTORY; nullopt with the reason in *error when the credential cannot be used.
std::optional<ServerPassword> readServerPassword(QString* error);
// The password kept in the desktop's keyring for the host's server and account; nullopt with
// the reason in *error when there is none or the keyring cannot be used.
std::optional<ServerPassword> readKeyringPassword(const HostOptions& options, QString* error);
// A password of one line, read from a file or the standard input; a line break at its end is no
// part of it. nullopt with the reason in *why for anything longer or not one line.
std::optional<QString> readPasswordLine(QIODevice& device, QString* why);

// Reads the command line, and the INI file it names with --config, into HostOptions, with a
// plain-words error for anything it cannot use. An option on the command line wins over the file.
class HostCommandLine {
public:
    enum class Outcome { Run, ShowHelp, ShowVersion, Verify, Fail };

    HostCommandLine();
    // The display's token, when none is given on the command line, comes from `tokenVariable`:
    // the value of the environment variable kDisplayTokenVariable.
    Outcome parse(const QStringList& arguments, const QString& tokenVariable = QString());

    const HostOptions& options() const { return options_; }
    const DrawToVerify& drawToVerify() const { return drawToVerify_; }
    QString error() const { return error_; }
    QString helpText() const { return parser_.helpText(); }

private:
    bool readOptions(const QString& tokenVariable);
    bool readDisplayOptions(const QString& tokenVariable);
    bool readConfigFile();
    bool isSet(const QString& option) const;
    QString value(const QString& option) const;
    bool readOptions();
    bool readDrawToVerify();

    QCommandLineParser parser_;
    QHash<QString, QString> fileValues_; // the options of the --config file, by name
    HostOptions options_;
    DrawToVerify drawToVerify_;
    QString error_;
};
