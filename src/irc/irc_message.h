// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// One line of the IRC protocol, as read from a server: its tags, the prefix (who sent it), the
// command and its parameters, the trailing one last.
struct IrcMessage {
    // A line is at most this long on the wire, CR LF included, not counting its tags.
    static constexpr qsizetype kMaxLineBytes = 512;
    // The tags before a line take at most this many bytes, the "@" and the space after them
    // included; a line with more is not read.
    static constexpr qsizetype kMaxTagBytes = 8191;
    // Tags kept of one line; the rest are dropped.
    static constexpr qsizetype kMaxTags = 64;

    // Names as sent ("time", "+draft/reply"), values with their escapes undone.
    QList<std::pair<QByteArray, QString>> tags;
    QByteArray prefix;  // "nick!user@host" or a server name, without the colon; may be empty
    QByteArray command; // "PRIVMSG", "PING", "001", in upper case
    QList<QByteArray> parameters;

    // The nick of the prefix: everything before "!" or "@".
    QByteArray nick() const;
    // The parameter at index, or an empty array when there is none.
    QByteArray parameter(qsizetype index) const;
    // The last parameter, where servers put their words for people; empty when there is none.
    QByteArray lastParameter() const {
        return parameters.isEmpty() ? QByteArray() : parameters.last();
    }
    // A tag's value: empty for a tag without one, nothing for a tag the line does not carry.
    std::optional<QString> tag(QByteArrayView name) const;

    // Reads one line without its line end. Nothing comes back for a line that holds no command.
    static std::optional<IrcMessage> parse(QByteArrayView line);

    // A whole line to send, CR LF included: the command, the middle parameters, and the trailing
    // parameter when there is one. Nothing comes back when a middle parameter could change the
    // line's meaning (empty, a space, a leading colon, a control character). CR, LF and NUL in the
    // trailing parameter become spaces, and it is cut on a character boundary so the line is
    // never longer than maxLineBytes.
    static QByteArray line(QByteArrayView command, const QList<QByteArray>& middle,
                           std::optional<QByteArray> trailing = std::nullopt,
                           qsizetype maxLineBytes = kMaxLineBytes);
};

// Splits the bytes a server sends into lines. A line ends at LF, a CR before it is dropped. A line
// longer than IrcMessage::kMaxLineBytes (beside its tags, up to IrcMessage::kMaxTagBytes) is cut
// there and the rest of it, up to its end, dropped, so the buffer never holds more than one
// line's worth of bytes.
class IrcLineReader {
public:
    void append(QByteArrayView bytes);
    // The next whole line, or nothing until one has arrived.
    std::optional<QByteArray> nextLine();
    void clear();

private:
    QByteArray pending_;
    QList<QByteArray> lines_;
    qsizetype nextIndex_ = 0;
    bool skippingRest_ = false;
};

// IRC text is meant to be UTF-8, but older clients still send Latin-1: every byte that does not
// start a valid UTF-8 sequence is read as the Latin-1 character of its value.
QString decodeIrcText(QByteArrayView bytes);

// Cuts UTF-8 text to at most maxBytes without splitting a character.
QByteArray cutUtf8(const QByteArray& text, qsizetype maxBytes);
