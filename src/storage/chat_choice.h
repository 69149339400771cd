// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/chat_address.h"

#include <QString>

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
    // Whether to ask for a password at start; the password itself is never kept in a file.
    bool needsPassword = false;
    // The account to log in to with its password (SASL PLAIN); empty: none. Its password is
    // asked for at start unless the environment holds it.
    QString saslAccount;
    // A PEM file with a client certificate and its key, for TLS: shown to the server and,
    // without saslAccount, the login (SASL EXTERNAL). Empty: none.
    QString clientCertificate;
    // Whether the password is kept in the desktop's keyring, under the server and the account
    // (saslAccount, else the nick).
    bool passwordInKeyring = false;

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

// The remembered choice from the settings folder. A missing or unreadable file, or a value that
// is not one of ours, leaves the default of that value.
ChatChoice readChatChoice(const QString& settingsFolder);
// Writes the choice to its own file in the settings folder; false when it could not be written.
bool writeChatChoice(const QString& settingsFolder, const ChatChoice& choice);
