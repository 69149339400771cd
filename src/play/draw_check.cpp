// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/draw_check.h"

#include "chatlink/chat_reader.h"
#include "play/called_numbers.h"

#include <string_view>

namespace {

// A view over the same bytes, for the std::string_view readers below.
std::string_view standard(QByteArrayView bytes) {
    return {bytes.data(), std::size_t(bytes.size())};
}

QString brokenText(int game, const QString& why) {
    return QStringLiteral("Draw of game %1 NOT as sealed: %2").arg(game).arg(why);
}

// Example: 1 gives "1 call"; 3 gives "3 calls".
QString callsText(std::size_t calls) {
    return calls == 1 ? QStringLiteral("1 call") : QStringLiteral("%1 calls").arg(calls);
}

} // namespace

std::optional<DrawCheck::Verdict> DrawCheck::hostSaid(QByteArrayView message) {
    // A call, as the card reads one: two spaces after the colon, the call text.
    if (message.startsWith(' ')) {
        // A line that starts with a space but holds no call falls through to the seal and reveal
        // readers.
        if (const int number = ChatReader::callAt(message, 1); number != 0) {
            // Calls count only inside a sealed game. The list stops growing at one past
            // DrawOrder's size, and that extra entry is what reveal reports as a call too many.
            if (sealed_ && sealed_->calls.size() <= DrawOrder().size()) {
                sealed_->calls.push_back(number);
            }
            return std::nullopt;
        }
    }
    if (const auto seal = readDrawSeal(standard(message))) {
        this->seal(*seal);
        return std::nullopt;
    }
    const auto revealed = readDrawReveal(standard(message));
    // A reveal said again changes nothing: the game was checked at the first.
    if (!revealed ||
        (revealed->game == lastRevealedGame_ && (!sealed_ || sealed_->game != revealed->game))) {
        return std::nullopt;
    }
    Verdict verdict = reveal(*revealed);
    // Only a reveal that gets this far changes the status and the last game revealed.
    lastRevealedGame_ = verdict.game;
    status_ = verdict.text;
    return verdict;
}

void DrawCheck::seal(const DrawSeal& seal) {
    // The same game sealed again keeps its calls and claim. Once a differing commitment is seen,
    // resealed stays true, and the newest commitment replaces the old.
    if (sealed_ && sealed_->game == seal.game) {
        // Sealed again after the game opened: the host could have picked a draw that suits a
        // card it had seen by then.
        sealed_->resealed = sealed_->resealed || sealed_->commitment != seal.commitment;
        sealed_->commitment = seal.commitment;
        return;
    }
    // A new game number drops the previous record unchecked, with its calls and claim flag.
    sealed_ = SealedGame{seal.game, seal.commitment, {}, false, false, false};
    status_ = QStringLiteral("Draw of game %1 sealed: checked when the host reveals its seed.")
                  .arg(seal.game);
}

DrawCheck::Verdict DrawCheck::reveal(const DrawReveal& revealed) {
    Verdict verdict;
    verdict.game = revealed.game;
    // A reveal for a game not on record leaves sealed_ as it is, and the outcome stays Unchecked.
    if (!sealed_ || sealed_->game != revealed.game) {
        verdict.text =
            QStringLiteral("Draw of game %1 not checked: the card did not see it sealed.")
                .arg(revealed.game);
        return verdict;
    }
    const SealedGame game = *sealed_;
    // The record is consumed before any outcome, so a repeat of this reveal finds nothing to
    // check.
    sealed_.reset();
    verdict.claimed = game.claimed;
    if (game.trackLost) {
        verdict.text = QStringLiteral("Draw of game %1 not checked: the card lost track of the "
                                      "chat during the game.")
                           .arg(game.game);
        return verdict;
    }
    // Set before the checks, so every early return below reports Broken. A seed that misses the
    // commitment is reported ahead of a reseal.
    verdict.outcome = Outcome::Broken;
    const SealedDraw draw(revealed.seed, revealed.game);
    if (draw.commitment() != game.commitment) {
        verdict.text = brokenText(game.game, QStringLiteral("the seed the host revealed does not "
                                                            "give the commitment it sealed."));
        return verdict;
    }
    if (game.resealed) {
        verdict.text = brokenText(game.game, QStringLiteral("the host sealed it a second time, "
                                                            "with another commitment."));
        return verdict;
    }
    const DrawOrder& order = draw.order();
    // The calls must be a prefix of the order; fewer calls than numbers still pass. Example: order
    // 12, 40, … against calls 12, 41 fails at i = 1 with "call 2 was …".
    for (std::size_t i = 0; i < game.calls.size(); ++i) {
        if (i == order.size()) {
            verdict.text = brokenText(
                game.game, QStringLiteral("a call came after all %1 numbers.").arg(order.size()));
            return verdict;
        }
        if (game.calls[i] != order[i]) {
            verdict.text = brokenText(
                game.game, QStringLiteral("call %1 was %2, but the sealed order has %3 there.")
                               .arg(i + 1)
                               .arg(callName(game.calls[i]), callName(order[i])));
            return verdict;
        }
    }
    verdict.outcome = Outcome::Followed;
    verdict.text = QStringLiteral("Draw checked: the calls followed the sealed order of game %1 "
                                  "(%2).")
                       .arg(game.game)
                       .arg(callsText(game.calls.size()));
    return verdict;
}

void DrawCheck::claimMade() {
    // With no game sealed, a claim or a loss of track is attached to no game, including any sealed
    // later.
    if (sealed_) {
        sealed_->claimed = true;
    }
}

void DrawCheck::lostTrack() {
    if (sealed_) {
        sealed_->trackLost = true;
    }
}
