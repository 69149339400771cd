// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_transcript.h"

#include "core/codepage.h"
#include "core/text.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Every control character becomes a space, so that a message can never end its line early and
// start another that seems to come from someone else. A colour code takes its digits with it.
QString plain(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\x03') {
            // "\x03" foreground [, background], each one or two digits.
            for (int digits = 0; digits < 2 && i + 1 < text.size() && isDigit(text.at(i + 1));
                 ++digits) {
                ++i;
            }
            if (i + 2 < text.size() && text.at(i + 1) == u',' && isDigit(text.at(i + 2))) {
                ++i;
                for (int digits = 0; digits < 2 && i + 1 < text.size() && isDigit(text.at(i + 1));
                     ++digits) {
                    ++i;
                }
            }
            out.append(u' ');
        } else if (c.unicode() < 0x20) {
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

void IrcTranscript::add(const IrcChatMessage& message) {
    text_ += toSingleByte(lineFor(message)) + "\r\n";
    if (text_.size() <= kMaxBytes) {
        return;
    }
    // Lines end at CR LF and hold no CR of their own, so the first CR LF at or after the cut
    // ends the last line to drop.
    const qsizetype cut = text_.size() - (kMaxBytes - kTrimBytes);
    const qsizetype end = text_.indexOf("\r\n", cut - 2);
    if (end < 0) {
        text_.clear();
    } else {
        text_.remove(0, end + 2);
    }
}

QString IrcTranscript::lineFor(const IrcChatMessage& message) {
    const QString nick = plain(message.nick);
    const QString text = trimSpaces(plain(message.text)).toString();
    using Kind = IrcChatMessage::Kind;
    const bool isPrivate = message.kind == Kind::Private;
    if (message.action) {
        const QString who =
            message.kind == Kind::OwnPrivate
                ? QStringLiteral("%1 (private to %2)").arg(nick, plain(message.target))
                : (isPrivate ? nick + QStringLiteral(" (private)") : nick);
        return QStringLiteral("* ") + who + u' ' + text;
    }
    switch (message.kind) {
    case Kind::Channel:
    case Kind::OwnChannel:
        return nick + QStringLiteral(":  ") + text + u' ';
    case Kind::Private:
        return nick + QStringLiteral(" (private): ") + text;
    case Kind::OwnPrivate:
        return QStringLiteral("%1 (private to %2): %3").arg(nick, plain(message.target), text);
    }
    return QString();
}
