#pragma once

#include "irc/irc_connection.h"

#include <QString>
#include <optional>

// A chat room on an IRC server as the user writes it: irc://SERVER[:PORT]/CHANNEL, or ircs://
// for TLS. The channel may be written without its "#", with it as %23, or after "/#".
struct ChatAddress {
    static constexpr quint16 kPlainPort = 6667;
    static constexpr quint16 kSecurePort = 6697;

    QString host;
    quint16 port = kPlainPort;
    bool secure = false;
    QString channel; // with its "#" (or "&")

    // Reads an address; on failure nothing comes back and error says why, in plain words.
    static std::optional<ChatAddress> parse(const QString& text, QString* error = nullptr);
    // The address in the form parse reads, e.g. "irc://127.0.0.1:6667/bingo".
    QString toString() const;
    // Where to connect, as nick. With an account to log in to, the password is the account's
    // (SASL PLAIN); else it is the server's, when not empty. A client certificate is shown to
    // the server and, without an account, is the login (SASL EXTERNAL).
    IrcSettings ircSettings(const QString& nick, const QString& password = QString(),
                            const QString& saslAccount = QString(),
                            const std::optional<ClientCertificate>& certificate = {}) const;
};

// Why a server name, nick or channel cannot be used, in plain words; empty when it can.
QString hostProblem(const QString& host);
QString nickProblem(const QString& nick);
QString channelProblem(const QString& channel);
QString accountProblem(const QString& account);
// The channel as IRC names it: "#" put before a name without "#" or "&".
QString channelName(const QString& channel);

// How the card reaches the chat, as the player chose it last.
struct ChatChoice {
    enum class Kind {
        BridgeLibrary, // the bridge library beside the program, as without any choice
        SimulatedHost, // the simulated host that comes with the program
        IrcServer,     // a channel on an IRC server
    };
    Kind kind = Kind::BridgeLibrary;
    QString host;
    quint16 port = ChatAddress::kPlainPort;
    bool secure = false;
    QString nick;
    QString channel;
    // Whether to ask for a password at start; the password itself is never kept.
    bool needsPassword = false;
    // The account to log in to with its password (SASL PLAIN); empty: none. Its password is
    // asked for at start unless the environment holds it.
    QString saslAccount;
    // A PEM file with a client certificate and its key, for TLS: shown to the server and,
    // without saslAccount, the login (SASL EXTERNAL). Empty: none.
    QString clientCertificate;

    // Why this IRC choice cannot be used, in plain words; empty when it can (or is no IRC one).
    QString problem() const;
    ChatAddress address() const { return {host, port, secure, channelName(channel)}; }
    // The password is the account's with saslAccount, else the server's.
    IrcSettings ircSettings(const QString& password = QString()) const;
    // A password is needed at start: the server's, or the account's.
    bool asksPassword() const { return needsPassword || !saslAccount.isEmpty(); }
    bool operator==(const ChatChoice&) const = default;
};

inline const QString kChatChoiceFileName = QStringLiteral("chat.ini");

// The environment variable that holds the card's IRC password, the account's with a login, else
// the server's: a command line is visible to every user of the machine, the environment only to
// the user.
inline constexpr char kCardPasswordVariable[] = "BINGOCARD_IRC_PASSWORD";

// The remembered choice from the settings folder. A missing or unreadable file, or a value that
// is not one of ours, leaves the default of that value.
ChatChoice readChatChoice(const QString& settingsFolder);
// Writes the choice to its own file in the settings folder; false when it could not be written.
bool writeChatChoice(const QString& settingsFolder, const ChatChoice& choice);
