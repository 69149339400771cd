// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_calls.h"

#include "chatlink/chat_state.h"
#include "core/speech.h"
#include "play/game_state.h"
#include "play/settings.h"
#include "rules/card.h"
#include "rules/wire_forms.h"

const QString SpokenCalls::kNewGamePhrase = QStringLiteral("New game");

namespace {
bool opensWith(const QString& text, std::string_view opening) {
    // opening is read as Latin-1 text and compared as a prefix of text.
    return text.startsWith(QLatin1StringView(opening.data(), qsizetype(opening.size())));
}
} // namespace

QString SpokenCalls::callPhrase(int number) {
    // The letter comes from the number's column of fifteen, so 61 gives "O 61".
    return QStringLiteral("%1 %2").arg(QLatin1Char(letterOf(number))).arg(number);
}

QString SpokenCalls::verdictPhrase(const QString& answer) {
    // The answer's line as the chat shows it: "Sam:  BINGO is good! ..." or "Sam (private): ...".
    const QString message = answer.sliced(answer.indexOf(u':') + 1).trimmed();
    if (opensWith(message, kBingoGoodAnswer)) {
        return QStringLiteral("Your bingo is good");
    }
    if (opensWith(message, kJackpotGoodAnswer)) {
        return QStringLiteral("Your jackpot is good");
    }
    if (opensWith(message, kRefusalOpening)) {
        return QStringLiteral("Your claim was refused");
    }
    return QString();
}

void SpokenCalls::noticePass(const QList<int>& newlyCalled, bool newGameBegan) {
    QStringList said;
    const HostAnswer& answer = chat_.hostAnswer;
    // An answer is new when its time seen or its text differs, so the same words seen again at a
    // new time are still looked at.
    if (answer.seenAt != lastAnswerSeenAt_ || answer.line != lastAnswer_) {
        lastAnswer_ = answer.line;
        lastAnswerSeenAt_ = answer.seenAt;
        const QString verdict = verdictPhrase(answer.line);
        // A verdict is said only while more claims have gone out than were answered; setting
        // claimsAnswered_ to the claims sent keeps a verdict from being repeated for the same
        // claim.
        if (!verdict.isEmpty() && game_.claimsSent > claimsAnswered_) {
            said << verdict;
            claimsAnswered_ = game_.claimsSent;
        }
    }
    // Phrases are queued in this order: the verdict, then the new game, then the calls.
    if (newGameBegan) {
        said << kNewGamePhrase;
    }
    // Only the last kMostCallsTogether numbers are said; with five new calls, the loop starts at
    // index 2 and says the final three in calling order.
    for (qsizetype i = std::max<qsizetype>(0, newlyCalled.size() - kMostCallsTogether);
         i < newlyCalled.size(); ++i) {
        said << callPhrase(newlyCalled.at(i));
    }
    say(said);
}

void SpokenCalls::optionChanged() {
    // Turning the option on does nothing here; speech starts with the next pass.
    if (!settings_.speakCalls && output_) {
        output_->silence();
    }
}

void SpokenCalls::say(const QStringList& phrases) {
    // An empty list of phrases never reaches the speech output.
    if (settings_.speakCalls && output_ && !phrases.isEmpty()) {
        output_->say(phrases);
    }
}
