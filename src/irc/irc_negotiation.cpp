// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_negotiation.h"

#include <QObject>

namespace {

// Longer names are no capability anyone uses; they are not kept.
constexpr qsizetype kMaxNameBytes = 100;
// A capability's value is cut to this many bytes when offer() keeps it; the sasl value is later
// split on commas to find the mechanisms.
constexpr qsizetype kMaxValueBytes = 400;

const QByteArray kSasl = QByteArrayLiteral("sasl");

QString tr(const char* text) {
    return QObject::tr(text);
}

// Splits on single spaces, so doubled or trailing spaces give empty words; offer() and the ACK
// branch skip those.
QList<QByteArray> words(const QByteArray& text) {
    return text.split(' ');
}

// "sasl=PLAIN,EXTERNAL" names "sasl".
QByteArray nameOf(const QByteArray& capability) {
    const qsizetype equals = capability.indexOf('=');
    // Without an '=' the whole word is the name; "batch" stays "batch", and "a=" gives "a".
    return equals < 0 ? capability : capability.first(equals);
}

} // namespace

// requestUsed() asks for these in this order, leaving out any the server did not offer.
const QList<QByteArray> IrcNegotiation::kUsed = {
    "sasl",           "message-tags",  "server-time", "echo-message", "account-tag",
    "account-notify", "extended-join", "batch",       "cap-notify",
};

// Resets every per-connection field, failure included, so handle() reads lines again after an
// earlier failure; "CAP LS 302" asks the server to send values such as the sasl mechanisms.
QList<QByteArray> IrcNegotiation::begin(const SaslLogin& login, const QString& serverName) {
    login_ = login;
    serverName_ = serverName;
    state_ = State::Listing;
    offered_.clear();
    enabled_.clear();
    account_.clear();
    mechanismsOffered_.clear();
    failure_.reset();
    return {IrcMessage::line("CAP", {"LS", "302"})};
}

bool IrcNegotiation::isEnabled(QByteArrayView capability) const {
    return enabled_.contains(capability.toByteArray());
}

QList<QByteArray> IrcNegotiation::handle(const IrcMessage& message) {
    // Once fail() has run, every line is ignored until begin(); the caller must read failure() and
    // drop the connection.
    if (failure_) {
        return {};
    }
    const QByteArray& command = message.command;
    if (command == "CAP") {
        // Parameter 0 is our nick, or "*" before registration, so the subcommand is parameter 1;
        // it is upper-cased so that "ls" matches too.
        const QByteArray subcommand = message.parameter(1).toUpper();
        const QList<QByteArray> names = words(message.lastParameter());
        if (subcommand == "LS") {
            offer(names);
            // "CAP * LS * :..." says that more lines of the list follow.
            const bool more = message.parameters.size() >= 4 && message.parameter(2) == "*";
            // Only the last line of the first listing sends the request; an LS read in any other
            // state only records what is offered.
            if (!more && state_ == State::Listing) {
                return requestUsed();
            }
        } else if (subcommand == "ACK") {
            // "-name" drops a capability; only names in kUsed are recorded, so enabled_ never
            // holds a capability the client does not use.
            for (const QByteArray& name : names) {
                if (name.startsWith('-')) {
                    enabled_.remove(name.mid(1));
                } else if (!name.isEmpty() && kUsed.contains(name)) {
                    enabled_.insert(name);
                }
            }
            // An ACK for a later request, such as one after NEW, only updates enabled_.
            if (state_ == State::Requesting) {
                return acknowledged();
            }
        } else if (subcommand == "NAK") {
            // A NAK refuses the whole request; with a login wanted, the failure is not final;
            // without one, negotiation ends with no capabilities enabled.
            if (state_ == State::Requesting) {
                if (login_.isWanted()) {
                    fail(tr("The chat server %1 would not let us log in to %2.")
                             .arg(serverName_, whose()),
                         false);
                    return {};
                }
                return end();
            }
        } else if (subcommand == "NEW") {
            // After negotiation, for "NEW :sasl=PLAIN account-tag" with account-tag not yet
            // enabled, only "account-tag" is requested; an empty list sends nothing.
            offer(names);
            if (state_ == State::Done) {
                QList<QByteArray> wanted;
                for (const QByteArray& name : names) {
                    const QByteArray bare = nameOf(name);
                    // A login belongs to the start of a connection.
                    if (bare != kSasl && kUsed.contains(bare) && !enabled_.contains(bare)) {
                        wanted << bare;
                    }
                }
                return request(wanted);
            }
        } else if (subcommand == "DEL") {
            // Names are removed exactly as the server sent them.
            for (const QByteArray& name : names) {
                offered_.remove(name);
                enabled_.remove(name);
            }
        }
    } else if (command == "AUTHENTICATE") {
        // The server's "AUTHENTICATE +" asks for our answer, which is sent only while a login is
        // under way.
        if (state_ == State::LoggingIn && message.parameter(0) == "+") {
            return loginAnswer();
        }
    } else if (command == "900") {
        account_ = decodeIrcText(message.parameter(2));
    } else if (command == "901") {
        account_.clear();
    } else if (command == "908") {
        mechanismsOffered_ = decodeIrcText(message.parameter(1));
    } else if (state_ == State::LoggingIn) {
        const QString serverSays = decodeIrcText(message.lastParameter());
        // 903 (success) and 907 (already logged in) both end the capability negotiation, which
        // lets the server welcome us.
        if (command == "903" || command == "907") {
            return end();
        }
        if (command == "904") {
            fail(login_.mechanism == SaslLogin::Mechanism::Plain
                     ? tr("The chat server %1 refused the login to %2: the account name or the "
                          "password is wrong.")
                           .arg(serverName_, whose())
                     : tr("The chat server %1 refused the login with the client certificate: "
                          "the certificate is not registered to an account there.")
                           .arg(serverName_),
                 true);
        } else if (command == "905") {
            fail(tr("The chat server %1 refused the login to %2 as too long.")
                     .arg(serverName_, whose()),
                 true);
        } else if (command == "902") {
            fail(tr("The chat server %1 refused the login to %2: %3")
                     .arg(serverName_, whose(), serverSays),
                 true);
        } else if (command == "906") {
            fail(tr("The login to %1 on the chat server %2 was cut short.")
                     .arg(whose(), serverName_),
                 false);
        }
    }
    return {};
}

// Does nothing once negotiation is done or has failed, so a second welcome changes nothing.
void IrcNegotiation::welcomed() {
    if (state_ == State::Done || failure_) {
        return;
    }
    // Welcomed without a login: the server reads no capabilities at all, or let us in anyway.
    if (login_.isWanted() && account_.isEmpty()) {
        fail(tr("The chat server %1 does not offer logging in to an account (SASL), which %2 "
                "needs.")
                 .arg(serverName_, whose()),
             false);
        return;
    }
    // A server that ignored CAP LS reaches Done here, without our ever sending CAP END.
    state_ = State::Done;
}

void IrcNegotiation::timedOut() {
    // Only a login still waiting for its result fails; any earlier failure is left as it stands.
    if (state_ == State::LoggingIn && !failure_) {
        fail(tr("The chat server %1 did not answer the login to %2 in time.")
                 .arg(serverName_, whose()),
             false);
    }
}

// At most kMaxOffered distinct names are kept, but a name already kept still has its value
// replaced; "sasl=PLAIN,EXTERNAL" keeps sasl with "PLAIN,EXTERNAL", and "batch" keeps an empty
// value.
void IrcNegotiation::offer(const QList<QByteArray>& names) {
    for (const QByteArray& name : names) {
        const qsizetype equals = name.indexOf('=');
        const QByteArray bare = nameOf(name);
        if (bare.isEmpty() || bare.size() > kMaxNameBytes ||
            (offered_.size() >= kMaxOffered && !offered_.contains(bare))) {
            continue;
        }
        offered_.insert(bare,
                        equals < 0 ? QByteArray() : name.mid(equals + 1).left(kMaxValueBytes));
    }
}

// All names go in one CAP REQ, joined by spaces; an empty list sends nothing at all.
QList<QByteArray> IrcNegotiation::request(const QList<QByteArray>& names) {
    if (names.isEmpty()) {
        return {};
    }
    return {IrcMessage::line("CAP", {"REQ"}, names.join(' '))};
}

QList<QByteArray> IrcNegotiation::requestUsed() {
    // The login is checked before anything is requested, so a server that cannot log us in fails
    // without enabling anything.
    if (login_.isWanted()) {
        if (!offered_.contains(kSasl)) {
            fail(tr("The chat server %1 does not offer logging in to an account (SASL), which %2 "
                    "needs.")
                     .arg(serverName_, whose()),
                 false);
            return {};
        }
        const QByteArray mechanisms = offered_.value(kSasl);
        // An empty value, as from a server that lists no mechanisms, is taken as allowing any;
        // "EXTERNAL" with a PLAIN login fails for good.
        if (!mechanisms.isEmpty() && !mechanisms.split(',').contains(mechanismName())) {
            fail(tr("The chat server %1 does not take logins %2; it takes %3.")
                     .arg(serverName_,
                          login_.mechanism == SaslLogin::Mechanism::Plain
                              ? tr("with a password (SASL PLAIN)")
                              : tr("with a client certificate (SASL EXTERNAL)"),
                          QString::fromLatin1(mechanisms)),
                 true);
            return {};
        }
    }
    QList<QByteArray> wanted;
    for (const QByteArray& name : kUsed) {
        // sasl is asked for only with a login wanted; without one, offering it changes nothing.
        if (offered_.contains(name) && (name != kSasl || login_.isWanted())) {
            wanted << name;
        }
    }
    if (wanted.isEmpty()) {
        // Nothing worth requesting: negotiation ends at once with CAP END.
        return end();
    }
    state_ = State::Requesting;
    return request(wanted);
}

QList<QByteArray> IrcNegotiation::acknowledged() {
    if (!login_.isWanted()) {
        return end();
    }
    // The server acknowledged our request without sasl, so the login it needs cannot start.
    if (!enabled_.contains(kSasl)) {
        fail(tr("The chat server %1 would not let us log in to %2.").arg(serverName_, whose()),
             false);
        return {};
    }
    state_ = State::LoggingIn;
    // Starts the login; the server's "AUTHENTICATE +" then leads to loginAnswer().
    return {IrcMessage::line("AUTHENTICATE", {mechanismName()})};
}

QList<QByteArray> IrcNegotiation::end() {
    state_ = State::Done;
    return {IrcMessage::line("CAP", {"END"})};
}

QList<QByteArray> IrcNegotiation::loginAnswer() const {
    QByteArray answer;
    if (login_.mechanism == SaslLogin::Mechanism::Plain) {
        const QByteArray account = login_.account.toUtf8();
        // The account goes in as both the identity to act as and the one to check, each ended by a
        // NUL byte before the password.
        answer = account + '\0' + account + '\0' + login_.password.toUtf8();
    }
    const QByteArray encoded = answer.toBase64();
    QList<QByteArray> lines;
    // A 400-byte encoding gives one piece and then "+"; one of 401 bytes gives two pieces of 400
    // and 1, and no "+". EXTERNAL encodes to nothing and sends only "+".
    for (qsizetype at = 0; at < encoded.size(); at += kAuthenticateChunk) {
        lines << IrcMessage::line("AUTHENTICATE", {encoded.mid(at, kAuthenticateChunk)});
    }
    // An empty answer, or one that ends on a whole piece, is closed by a "+".
    if (encoded.size() % kAuthenticateChunk == 0) {
        lines << IrcMessage::line("AUTHENTICATE", {"+"});
    }
    return lines;
}

void IrcNegotiation::fail(const QString& description, bool final) {
    // A later failure replaces an earlier one.
    failure_ = Failure{description, final};
}

QString IrcNegotiation::whose() const {
    if (login_.mechanism == SaslLogin::Mechanism::External) {
        return tr("the account of the client certificate");
    }
    return tr("the account \"%1\"").arg(login_.account);
}

QByteArray IrcNegotiation::mechanismName() const {
    // It is only reached with a login wanted, so None is never turned into a name here.
    return login_.mechanism == SaslLogin::Mechanism::Plain ? QByteArrayLiteral("PLAIN")
                                                           : QByteArrayLiteral("EXTERNAL");
}
