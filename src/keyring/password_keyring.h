// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>

// Where a password belongs: an account on a server, reached in the clear or over TLS. A password
// is only ever read back for the very same server, port, kind of connection and account, so one
// kept for one server never reaches another, nor goes out in the clear when it was kept for TLS.
struct KeyringEntry {
    QString host;
    quint16 port = 0;
    bool secure = false;
    QString account; // the nick, or the account the server knows the user by

    // "ircs://irc.example.org:6697"
    QString server() const;
    // The name the entry has in the keyring: "ircs://irc.example.org:6697 Sam".
    QString key() const;
};

// The IRC passwords of the card and of bingohost in the desktop's secret store, through
// QtKeychain. Each call waits for the store's answer, which may mean the player unlocking the
// keyring first, so it runs the events of the program meanwhile; it gives up after kLongestWait.
// The password passes only through memory: no file of ours, no log and no command line.
class PasswordKeyring {
public:
    // The service name every entry is kept under.
    static const QString kService;
    static constexpr std::chrono::seconds kLongestWait{120};

    enum class Outcome {
        Done,        // read, stored or removed
        NotFound,    // no password is kept for the entry
        Unavailable, // no keyring, a locked one, or one that refused: problem says which
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        QString password; // what was read
        QString problem;  // why the keyring could not be used, in a sentence
    };

    Result read(const KeyringEntry& entry) const;
    Result store(const KeyringEntry& entry, const QString& password) const;
    // NotFound when there was nothing to remove.
    Result forget(const KeyringEntry& entry) const;
};
