// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_address.h"

#include <QHostAddress>
#include <QObject>
#include <QUrl>

namespace {

constexpr qsizetype kMaxNickLength = 30;
constexpr qsizetype kMaxChannelLength = 50;
const QString kNickSpecials = QStringLiteral("[]\\`_^{|}");

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString tr(const char* text) {
    return QObject::tr(text);
}

} // namespace

std::optional<ChatAddress> ChatAddress::parse(const QString& text, QString* error) {
    // The error pointer may be null; then a failure only returns nothing.
    const auto fail = [&](const QString& why) -> std::optional<ChatAddress> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    const QString form = tr("Write the chat address as irc://SERVER[:PORT]/CHANNEL "
                            "(ircs:// for TLS).");
    // The text is trimmed and read strictly. Text with no scheme, such as "server/#bingo", fails
    // here.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return fail(tr("\"%1\" is not a chat address. %2").arg(text, form));
    }
    ChatAddress address;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"ircs") {
        address.secure = true;
    } else if (scheme != u"irc") {
        return fail(tr("\"%1\" is not a chat address. %2").arg(text, form));
    }
    if (!url.userInfo().isEmpty()) {
        // A command line is visible to every user of the machine; a password has no place in it.
        return fail(tr("Put no name or password in the chat address: give the nick with --nick "
                       "and the password in the environment variable %1.")
                        .arg(QLatin1StringView(kCardPasswordVariable)));
    }
    address.host = url.host(QUrl::FullyDecoded);
    if (const QString problem = hostProblem(address.host); !problem.isEmpty()) {
        return fail(problem + u' ' + form);
    }
    const int port = url.port(-1);
    // The range check applies only to a port that was written. A written 0 is refused here, so any
    // port reaching the next line is 1..65535.
    if (const QString problem = portProblem(port); port != -1 && !problem.isEmpty()) {
        return fail(problem);
    }
    address.port = port > 0 ? quint16(port) : (address.secure ? kSecurePort : kPlainPort);
    if (url.hasQuery()) {
        return fail(tr("\"%1\" is not a chat address. %2").arg(text, form));
    }
    // The path is fully decoded, so "/%23bingo" gives "#bingo" once its slash is removed.
    QString channel = url.path(QUrl::FullyDecoded);
    if (channel.startsWith(u'/')) {
        channel.remove(0, 1);
    }
    if (channel.isEmpty() && url.hasFragment()) {
        // "irc://server/#bingo": the "#" started the URL's fragment.
        channel = u'#' + url.fragment(QUrl::FullyDecoded);
    } else if (url.hasFragment()) {
        return fail(tr("\"%1\" is not a chat address. %2").arg(text, form));
    }
    if (channel.isEmpty()) {
        return fail(tr("The chat address names no channel. %1").arg(form));
    }
    // A channel written without "#" or "&" gets "#", so "bingo" becomes "#bingo" before its length
    // and characters are checked.
    address.channel = channelName(channel);
    if (const QString problem = channelProblem(address.channel); !problem.isEmpty()) {
        return fail(problem);
    }
    return address;
}

QString ChatAddress::toString() const {
    QUrl url;
    url.setScheme(secure ? QStringLiteral("ircs") : QStringLiteral("irc"));
    url.setHost(host);
    url.setPort(port);
    // Written without the "#", which would start the URL's fragment.
    url.setPath(u'/' + (channel.startsWith(u'#') ? channel.mid(1) : channel));
    return url.toString();
}

QString hostProblem(const QString& host) {
    if (host.trimmed().isEmpty()) {
        return tr("Give the name or address of the chat server.");
    }
    // A literal IPv4 or IPv6 address is accepted without the name check.
    if (!QHostAddress(host).isNull()) {
        return QString();
    }
    QUrl url;
    // Any other name must pass QUrl's strict host check; a name with a space in it, for example,
    // is refused.
    url.setHost(host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return tr("\"%1\" is not the name or address of a server.").arg(host);
    }
    return QString();
}

QString portProblem(int port) {
    if (port < 1 || port > 65535) {
        return tr("The port must be a number from 1 to 65535.");
    }
    return QString();
}

QString nickProblem(const QString& nick) {
    if (nick.isEmpty()) {
        return tr("Give a nick: the name the card goes by in the channel.");
    }
    if (nick.size() > kMaxNickLength) {
        return tr("A nick is at most %1 characters long.").arg(kMaxNickLength);
    }
    for (qsizetype i = 0; i < nick.size(); ++i) {
        const QChar c = nick.at(i);
        // The first character must be a letter or one of the specials; digits and "-" are allowed
        // only after it. So "7up" and "-a" are refused, while "a-7" is accepted.
        const bool allowed = isAsciiLetter(c) || kNickSpecials.contains(c) ||
                             (i > 0 && ((c >= u'0' && c <= u'9') || c == u'-'));
        if (!allowed) {
            return tr("\"%1\" cannot be a nick: a nick begins with a letter and holds only "
                      "letters, digits and the characters - [ ] \\ ` _ ^ { | }.")
                .arg(nick);
        }
    }
    return QString();
}

QString channelProblem(const QString& channel) {
    // An empty name, or a lone "#" or "&", counts as no name. The 50-character limit includes the
    // prefix.
    if (channel.size() <= 1) {
        return tr("Give the name of the channel.");
    }
    if (channel.size() > kMaxChannelLength) {
        return tr("A channel name is at most %1 characters long.").arg(kMaxChannelLength);
    }
    for (const QChar c : channel) {
        // Spaces and control characters (code 0x20 and below), commas and colons are refused.
        if (c.unicode() <= 0x20 || c == u',' || c == u':') {
            return tr("\"%1\" cannot be a channel: a channel name holds no spaces, commas or "
                      "colons.")
                .arg(channel);
        }
    }
    return QString();
}

QString channelName(const QString& channel) {
    // An empty name is returned without a "#", so channelProblem still reports it as missing.
    if (channel.startsWith(u'#') || channel.startsWith(u'&') || channel.isEmpty()) {
        return channel;
    }
    return u'#' + channel;
}

QString accountProblem(const QString& account) {
    for (const QChar c : account) {
        // Only blanks are checked here, so an empty account passes.
        if (c.unicode() <= 0x20) {
            return tr("\"%1\" cannot be an account: an account name holds no blanks.").arg(account);
        }
    }
    return QString();
}

IrcSettings ChatAddress::ircSettings(const QString& nick, const QString& password,
                                     const QString& saslAccount,
                                     const std::optional<ClientCertificate>& certificate) const {
    IrcSettings settings;
    settings.host = host;
    settings.port = port;
    settings.secure = secure;
    settings.nick = nick;
    settings.channel = channel;
    // With an account, the password is the login's (SASL PLAIN) and no server password is set.
    // Without one, the password, even an empty one, is the server's.
    if (!saslAccount.isEmpty()) {
        settings.login = {SaslLogin::Mechanism::Plain, saslAccount, password};
    } else {
        settings.password = password;
    }
    // The certificate is attached in either case. EXTERNAL is chosen only when the login set above
    // is not wanted, so an account's PLAIN login is kept.
    if (certificate) {
        settings.clientCertificate = *certificate;
        if (!settings.login.isWanted()) {
            settings.login.mechanism = SaslLogin::Mechanism::External;
        }
    }
    return settings;
}
