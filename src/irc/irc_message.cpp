// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_message.h"

#include <algorithm>

namespace {

// The longest line without its CR LF, and with its tags.
constexpr qsizetype kMaxContentBytes = IrcMessage::kMaxLineBytes - 2;
// 8191 + 510 = 8701 bytes: the longest a tagged line may be, without its CR LF, before the reader
// cuts it.
constexpr qsizetype kMaxTaggedBytes = IrcMessage::kMaxTagBytes + kMaxContentBytes;

// A line as long as IRC allows: tags of at most kMaxTagBytes, the rest cut to kMaxContentBytes.
// A line whose tags are longer is cut as a whole, which leaves it without a command.
QByteArray bounded(const QByteArray& line) {
    // The tags end at the first space. They are kept whole only when "@" through that space fits
    // in kMaxTagBytes; for "@a=b PRIVMSG …" tagsEnd is 4, so "@a=b " stays and the rest is cut to
    // 510 bytes.
    if (line.startsWith('@')) {
        const qsizetype tagsEnd = line.indexOf(' ');
        if (tagsEnd > 0 && tagsEnd + 1 <= IrcMessage::kMaxTagBytes) {
            return line.left(tagsEnd + 1) + cutUtf8(line.sliced(tagsEnd + 1), kMaxContentBytes);
        }
    }
    return cutUtf8(line, kMaxContentBytes);
}

// Letters, digits, "-", "." and "/": a vendor prefix such as "draft/" passes as part of the name.
bool isTagNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '/';
}

// One leading "+" (a client-only tag) is allowed; an empty name, which an empty text or a trailing
// ";" produces, is rejected.
bool isTagName(QByteArrayView name) {
    if (name.startsWith('+')) {
        name = name.sliced(1);
    }
    return !name.isEmpty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return isTagNameCharacter(c); });
}

// A tag's value with its escapes undone: \: is ";", \s a space, \\ a backslash, \r and \n
// themselves; a backslash before anything else stands for nothing, and one at the end is dropped.
QString unescapeTagValue(QByteArrayView value) {
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            bytes += value[i];
            continue;
        }
        // A backslash as the last byte ends the loop, so it adds nothing.
        if (++i == value.size()) {
            break;
        }
        switch (value[i]) {
        case ':':
            bytes += ';';
            break;
        case 's':
            bytes += ' ';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        // Any other escaped byte stands for itself: "\x" becomes "x".
        default:
            bytes += value[i];
            break;
        }
    }
    // Decoding comes after unescaping, so the text is read from its final bytes.
    return decodeIrcText(bytes);
}

void readTags(QByteArrayView text, IrcMessage& message) {
    // The "<=" lets a final piece after the last ";" be read; an empty piece then fails isTagName
    // and is skipped.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(';', start);
        if (end < 0) {
            end = text.size();
        }
        const QByteArrayView tag = text.sliced(start, end - start);
        start = end + 1;
        const qsizetype equals = tag.indexOf('=');
        const QByteArrayView name = equals < 0 ? tag : tag.first(equals);
        if (!isTagName(name)) {
            continue;
        }
        // A tag without "=" gets a null QString, which tag() returns as present but empty.
        const QString value = equals < 0 ? QString() : unescapeTagValue(tag.sliced(equals + 1));
        // The last of a name counts.
        const auto same = std::find_if(message.tags.begin(), message.tags.end(),
                                       [&](const auto& kept) { return kept.first == name; });
        // A repeated name overwrites the earlier value even once kMaxTags is reached; only new
        // names past 64 are dropped. This keeps names unique, so tag() finds at most one match.
        if (same != message.tags.end()) {
            same->second = value;
        } else if (message.tags.size() < IrcMessage::kMaxTags) {
            message.tags.append({name.toByteArray(), value});
        }
    }
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A word that stays one middle parameter on the wire: no space, no control character, and no
// leading colon, which would turn it and everything after it into the trailing parameter.
bool isSafeWord(QByteArrayView word) {
    // Bytes up to 0x20 cover every control character and the space itself; 0x7F is DEL.
    if (word.isEmpty() || word.front() == ':') {
        return false;
    }
    for (const char c : word) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// Letters and digits only, so "PRIVMSG" and "001" pass but nothing can smuggle in a space or line
// end.
bool isSafeCommand(QByteArrayView command) {
    if (command.isEmpty()) {
        return false;
    }
    for (const char c : command) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

} // namespace

// The earlier of "!" and "@" ends the nick: "nick!user@host" gives "nick", and a server name with
// neither mark comes back whole.
QByteArray IrcMessage::nick() const {
    qsizetype end = prefix.size();
    for (const char mark : {'!', '@'}) {
        const qsizetype at = prefix.indexOf(mark);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    return prefix.left(end);
}

QByteArray IrcMessage::parameter(qsizetype index) const {
    return index >= 0 && index < parameters.size() ? parameters.at(index) : QByteArray();
}

std::optional<QString> IrcMessage::tag(QByteArrayView name) const {
    for (const auto& [tagName, value] : tags) {
        if (tagName == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<IrcMessage> IrcMessage::parse(QByteArrayView line) {
    const qsizetype n = line.size();
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < n && line[i] == ' ') {
            ++i;
        }
    };
    const auto word = [&] {
        const qsizetype start = i;
        while (i < n && line[i] != ' ') {
            ++i;
        }
        return line.sliced(start, i - start);
    };

    skipSpaces();
    IrcMessage message;
    // Leading spaces are skipped first, so " @tags" is still read as tags.
    if (i < n && line[i] == '@') {
        ++i;
        const QByteArrayView tags = word();
        // The + 2 counts the "@" and the space, matching how kMaxTagBytes is measured.
        if (tags.size() + 2 > kMaxTagBytes) {
            return std::nullopt;
        }
        readTags(tags, message);
        skipSpaces();
    }
    if (i < n && line[i] == ':') {
        ++i;
        message.prefix = word().toByteArray();
        skipSpaces();
    }
    // Upper case lets a server's "privmsg" match "PRIVMSG".
    message.command = word().toByteArray().toUpper();
    if (message.command.isEmpty()) {
        return std::nullopt;
    }
    // Runs of spaces between parameters count as one; a parameter starting with ":" takes the rest
    // of the line, spaces included, and a bare ":" gives an empty last parameter.
    for (skipSpaces(); i < n; skipSpaces()) {
        if (line[i] == ':') {
            message.parameters.append(line.sliced(i + 1).toByteArray());
            break;
        }
        message.parameters.append(word().toByteArray());
    }
    return message;
}

QByteArray IrcMessage::line(QByteArrayView command, const QList<QByteArray>& middle,
                            std::optional<QByteArray> trailing, qsizetype maxLineBytes) {
    if (!isSafeCommand(command)) {
        return {};
    }
    QByteArray out = command.toByteArray();
    for (const QByteArray& parameter : middle) {
        if (!isSafeWord(parameter)) {
            return {};
        }
        out += ' ' + parameter;
    }
    if (trailing) {
        QByteArray text = *trailing;
        for (char& c : text) {
            if (c == '\r' || c == '\n' || c == '\0') {
                c = ' ';
            }
        }
        // Room is the limit minus CR LF, minus what is built so far, minus " :": with "PRIVMSG #c"
        // (10 bytes), 512 − 2 − 10 − 2 leaves 498 bytes of text.
        const qsizetype room = maxLineBytes - 2 - out.size() - 2;
        if (room < 0) {
            return {};
        }
        out += " :" + cutUtf8(text, room);
    }
    // This also catches lines without a trailing parameter whose middle words alone run too long.
    if (out.size() + 2 > maxLineBytes) {
        return {};
    }
    return out + "\r\n";
}

void IrcLineReader::append(QByteArrayView bytes) {
    // After a line was cut, bytes up to its LF are thrown away before anything is buffered.
    if (skippingRest_) {
        // The rest of a line that was already cut: only its end matters.
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            return;
        }
        skippingRest_ = false;
        bytes = bytes.sliced(end + 1);
    }
    pending_.append(bytes.data(), bytes.size());
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = pending_.indexOf('\n', start);
        if (end < 0) {
            break;
        }
        QByteArray line = pending_.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // An empty line, such as a bare CR LF, yields nothing.
        if (!line.isEmpty()) {
            lines_.append(bounded(line));
        }
        start = end + 1;
    }
    // Consumed bytes are removed once, after all whole lines are taken, not line by line.
    pending_.remove(0, start);
    // A CR may still come as the end of a line of the longest length.
    const qsizetype longest = pending_.startsWith('@') ? kMaxTaggedBytes : kMaxContentBytes;
    // One byte beyond the longest line is allowed for a CR still to come. For an untagged line,
    // 512 bytes with no LF exceed 510 + 1, so it is cut to 510 and its rest skipped.
    if (pending_.size() > longest + 1) {
        lines_.append(bounded(pending_));
        pending_.clear();
        skippingRest_ = true;
    }
}

std::optional<QByteArray> IrcLineReader::nextLine() {
    // The list is emptied only once every line is read, so lines appended while reading stay in
    // order.
    if (nextIndex_ >= lines_.size()) {
        lines_.clear();
        nextIndex_ = 0;
        return std::nullopt;
    }
    return lines_.at(nextIndex_++);
}

void IrcLineReader::clear() {
    pending_.clear();
    lines_.clear();
    nextIndex_ = 0;
    skippingRest_ = false;
}

QString decodeIrcText(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.append(QChar(lead));
            ++i;
            continue;
        }
        qsizetype length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        // Leads 0x80 to 0xC1 and 0xF5 upward keep length 0 and fall through as Latin-1 below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        }
        // A sequence running past the end of the bytes is invalid too.
        bool valid = length > 0 && i + length <= n;
        for (qsizetype k = 1; valid && k < length; ++k) {
            valid = isContinuationByte(bytes[i + k]);
            // For C3 A9: (0x03 << 6) | 0x29 = 0xE9, "é", which is at least 0x80 and so not
            // overlong.
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode's end are not UTF-8 either.
        valid = valid && codePoint >= smallest && codePoint <= 0x10FFFF &&
                !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (!valid) {
            // Only the lead byte is taken as Latin-1; the bytes after it are read again on their
            // own. A lone E9 therefore also becomes "é".
            text.append(QChar(lead));
            ++i;
            continue;
        }
        // Code points past 0xFFFF need a UTF-16 surrogate pair in QString.
        if (QChar::requiresSurrogates(codePoint)) {
            text.append(QChar(QChar::highSurrogate(codePoint)));
            text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        i += length;
    }
    return text;
}

QByteArray cutUtf8(const QByteArray& text, qsizetype maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    qsizetype end = maxBytes;
    // Step back over at most three continuation bytes to the start of the character cut in two.
    for (int back = 0; back < 3 && end > 0 && isContinuationByte(text[end]); ++back) {
        --end;
    }
    // Still on a continuation byte after three steps means there is no lead byte to stop at.
    if (end > 0 && isContinuationByte(text[end])) {
        end = maxBytes; // not UTF-8 at all: a byte boundary is as good as any
    }
    return text.left(end);
}
