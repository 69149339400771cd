// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_answers.h"

#include "chatlink/chat_state.h"
#include "core/clock.h"
#include "core/codepage.h"
#include "core/text.h"

#include <QList>
#include <QStringList>
#include <algorithm>

const QString HostAnswers::kStandInName = QStringLiteral("Guest");

namespace {

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether a message names the player as a word of its own. Chat names do not depend on case,
// but the stand-in is also an everyday word ("our guest"), so it must match exactly.
bool names(QStringView message, QStringView player, Qt::CaseSensitivity cs) {
    for (qsizetype at = message.indexOf(player, 0, cs); at >= 0;
         at = message.indexOf(player, at + 1, cs)) {
        const qsizetype after = at + player.size();
        const bool startsWord = at == 0 || !isNameCharacter(message[at - 1]);
        const bool endsWord = after == message.size() || !isNameCharacter(message[after]);
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// A line that answers many players at once, "Registered for game 3: Ann 4, Bea 8, Cal 2.",
// shown as the player's own part of it: "Registered for game 3: Bea 8." Any other line as it is.
QString ownPart(QStringView line, qsizetype messageStart, QStringView player,
                Qt::CaseSensitivity cs) {
    const qsizetype listStart = line.indexOf(u": ", messageStart);
    if (listStart < 0) {
        return line.toString();
    }
    QStringView list = line.sliced(listStart + 2);
    const bool fullStop = list.endsWith(u'.');
    if (fullStop) {
        list.chop(1);
    }
    const QList<QStringView> entries = list.split(u", ");
    QStringList own;
    for (const QStringView entry : entries) {
        if (names(entry, player, cs)) {
            own << entry.toString();
        }
    }
    if (entries.size() < 2 || own.isEmpty() || own.size() == entries.size()) {
        return line.toString();
    }
    return line.first(listStart + 2).toString() + own.join(u", ") +
           (fullStop ? QStringLiteral(".") : QString());
}

bool isAnswer(QStringView line, QStringView host, QStringView player, Qt::CaseSensitivity cs) {
    if (!line.startsWith(host)) {
        return false;
    }
    const QStringView rest = line.sliced(host.size());
    if (rest.startsWith(u" (private):")) {
        return true;
    }
    return rest.startsWith(u':') && names(rest.sliced(1), player, cs);
}
} // namespace

void HostAnswers::notice(QByteArrayView chatText) {
    // The chat's code page has one byte a character: only the new part is widened.
    const QString answer =
        lastAnswerIn(widen(follower_.newPart(chatText)), chat_.hostName, chat_.playerNick);
    if (!answer.isNull()) {
        chat_.hostAnswer = {answer, clock_.timeOfDay()};
    }
}

QString HostAnswers::lastAnswerIn(QStringView text, QStringView host, QStringView player) {
    if (isBlank(host)) {
        return QString();
    }
    const bool standIn = player.isEmpty();
    const QStringView name = standIn ? QStringView(kStandInName) : player;
    const Qt::CaseSensitivity cs = standIn ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QStringView last;
    bool found = false;
    // Lines end at CR, and a LF right after it belongs to that end, as everywhere in the chat.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0) {
            end = text.size();
        }
        const QStringView line = text.sliced(start, end - start);
        if (isAnswer(line, host, name, cs)) {
            last = line;
            found = true;
        }
        start = end + 1;
        if (start < text.size() && text[start] == u'\n') {
            ++start;
        }
    }
    if (!found) {
        return QString();
    }
    const QStringView answer = trimSpaces(last);
    // Only lines in the channel list players; what is said privately is for this player alone.
    const qsizetype messageStart = host.size() + 1;
    if (answer.sliced(host.size()).startsWith(u':')) {
        return ownPart(answer, messageStart, name, cs);
    }
    return answer.toString();
}
