// SPDX-License-Identifier: GPL-3.0-or-later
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
QString portProblem(int port);
QString nickProblem(const QString& nick);
QString channelProblem(const QString& channel);
QString accountProblem(const QString& account);
// The channel as IRC names it: "#" put before a name without "#" or "&".
QString channelName(const QString& channel);

// The environment variable that holds the card's IRC password, the account's with a login, else
// the server's: a command line is visible to every user of the machine, the environment only to
// the user.
inline constexpr char kCardPasswordVariable[] = "BINGOCARD_IRC_PASSWORD";
