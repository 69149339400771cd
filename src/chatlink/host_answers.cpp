#include "host_answers.h"

#include "chatlink/chat_state.h"
#include "core/clock.h"
#include "core/codepage.h"
#include "core/text.h"

#include <algorithm>

const QString HostAnswers::kStandInName = QStringLiteral("You");

namespace {
// Long enough that the end of the last text is not mistaken for some earlier piece of chat; but
// at most half the text, so that lines the bridge drops at the start of a short chat leave it.
constexpr qsizetype kEndLength = 256;

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether a message names the player as a word of its own. Chat names do not depend on case,
// but the stand-in is also an everyday word ("Thank you for playing"), so it must match exactly.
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
    // The chat's code page has one byte a character: places in the bytes are places in the text,
    // and only the new part is widened.
    const QByteArrayView text = chatText;
    const QString answer = lastAnswerIn(widen(newPart(text)), chat_.hostName, chat_.playerNick);
    seenEnd_ = text.last(std::min(kEndLength, text.size() / 2)).toByteArray();
    seenSize_ = text.size();
    if (!answer.isNull()) {
        chat_.hostAnswer = {answer, clock_.timeOfDay()};
    }
}

QByteArrayView HostAnswers::newPart(QByteArrayView text) const {
    const qsizetype lookFrom = std::max<qsizetype>(0, text.size() - kLookBack);
    if (!seenEnd_.isEmpty()) {
        // Mostly the chat has only grown at its end since the last look. When it grew by more
        // than the look-back, the look-back below applies.
        const qsizetype end = seenSize_ - seenEnd_.size();
        const bool grew = seenSize_ <= text.size() && text.sliced(end, seenEnd_.size()) == seenEnd_;
        if (grew && seenSize_ >= lookFrom) {
            return text.sliced(seenSize_);
        }
        if (!grew) {
            // Otherwise the bridge dropped old lines at the start: the end seen last stands
            // further left.
            const qsizetype found = text.indexOf(seenEnd_, lookFrom);
            if (found >= 0) {
                return text.sliced(found + seenEnd_.size());
            }
            // All that is left is shorter than the end seen last.
            if (QByteArrayView(seenEnd_).endsWith(text)) {
                return QByteArrayView();
            }
        }
    }
    if (lookFrom == 0) {
        return text;
    }
    // A line cut in two by the look-back is no line of the host's.
    const qsizetype lineEnd = text.indexOf('\r', lookFrom);
    return lineEnd < 0 ? QByteArrayView() : text.sliced(lineEnd);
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
    return found ? trimSpaces(last).toString() : QString();
}
