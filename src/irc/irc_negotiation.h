// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/irc_message.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Logging in to an account as the connection opens (SASL): with the account's password, or with
// the client certificate the connection presents. Asked for, it is never gone without.
struct SaslLogin {
    enum class Mechanism { None, Plain, External };
    Mechanism mechanism = Mechanism::None;
    // PLAIN only: EXTERNAL logs in to the account the certificate is registered to.
    QString account;
    QString password; // PLAIN only; kept in memory only

    bool isWanted() const { return mechanism != Mechanism::None; }
    bool operator==(const SaslLogin&) const = default;
};

// The start of a connection to a server that speaks IRCv3, as a state machine fed the server's
// lines: which capabilities the server offers, which of those we use, and the login, all before
// the server welcomes us. It also follows capabilities that come and go later (cap-notify). A
// server without capabilities answers nothing of it and simply welcomes us.
class IrcNegotiation {
public:
    // What the client uses where the server offers it ("sasl" only when a login is wanted).
    static const QList<QByteArray> kUsed;
    // Capabilities kept of what the server offers; more are not read.
    static constexpr qsizetype kMaxOffered = 200;
    // PLAIN and EXTERNAL answers go in pieces of this many bytes of Base64.
    static constexpr qsizetype kAuthenticateChunk = 400;

    struct Failure {
        QString description; // in plain words
        // Trying again cannot help: the account, the password or the certificate is wrong, or
        // the server cannot log in that way.
        bool final = false;
    };

    // Starts over for a new connection; the lines to send before NICK and USER.
    QList<QByteArray> begin(const SaslLogin& login, const QString& serverName);
    // Reads a line of the server; the lines to send in answer.
    QList<QByteArray> handle(const IrcMessage& message);
    // The server welcomed us: a server without capabilities ends the negotiation here.
    void welcomed();
    // The server did not answer the login in time.
    void timedOut();

    bool isDone() const { return state_ == State::Done; }
    bool isLoggingIn() const { return state_ == State::LoggingIn; }
    // Set when the login failed; the connection must then not go on.
    const std::optional<Failure>& failure() const { return failure_; }
    bool isEnabled(QByteArrayView capability) const;
    // The account we are logged in to, as the server said; empty when none.
    QString account() const { return account_; }

private:
    enum class State { Listing, Requesting, LoggingIn, Done };

    void offer(const QList<QByteArray>& names);
    QList<QByteArray> request(const QList<QByteArray>& names);
    QList<QByteArray> requestUsed();
    QList<QByteArray> acknowledged();
    QList<QByteArray> end();
    QList<QByteArray> loginAnswer() const;
    void fail(const QString& description, bool final);
    QString whose() const;
    QByteArray mechanismName() const;

    SaslLogin login_;
    QString serverName_;
    State state_ = State::Done;
    QHash<QByteArray, QByteArray> offered_; // name, value ("PLAIN,EXTERNAL" for sasl)
    QSet<QByteArray> enabled_;
    QString account_;
    QString mechanismsOffered_; // as a 908 names them
    std::optional<Failure> failure_;
};
