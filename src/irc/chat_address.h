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
    // Where to connect, as nick, with the server password when not empty.
    IrcSettings ircSettings(const QString& nick, const QString& password = QString()) const;
};

// Why a server name, nick or channel cannot be used, in plain words; empty when it can.
QString hostProblem(const QString& host);
QString nickProblem(const QString& nick);
QString channelProblem(const QString& channel);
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

    // Why this IRC choice cannot be used, in plain words; empty when it can (or is no IRC one).
    QString problem() const;
    ChatAddress address() const { return {host, port, secure, channelName(channel)}; }
    IrcSettings ircSettings(const QString& password = QString()) const;
    bool operator==(const ChatChoice&) const = default;
};

inline const QString kChatChoiceFileName = QStringLiteral("chat.ini");

// The environment variable that holds the card's IRC server password: a command line is visible
// to every user of the machine, the environment only to the user.
inline constexpr char kCardPasswordVariable[] = "BINGOCARD_IRC_PASSWORD";

// The remembered choice from the settings folder. A missing or unreadable file, or a value that
// is not one of ours, leaves the default of that value. Read at start, it first removes what a
// run killed while writing the file left beside it.
ChatChoice readChatChoice(const QString& settingsFolder);
// Writes the choice to its own file in the settings folder; false when it could not be written.
bool writeChatChoice(const QString& settingsFolder, const ChatChoice& choice);
