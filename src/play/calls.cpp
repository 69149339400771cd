// SPDX-License-Identifier: GPL-3.0-or-later
#include "calls.h"

#include "chatlink/chat_state.h"
#include "chatlink/transcript.h"
#include "core/app_title.h"
#include "core/text.h"
#include "core/user_interface.h"
#include "evaluation/numbers_to_go.h"
#include "play/chat_session.h"
#include "play/settings.h"
#include "play/sound_cues.h"
#include "rules/wire_forms.h"

namespace {
// Only spaces are stripped: " None ", " None" and "None" all mean no game.
bool isNoGame(const QString& text) {
    // The compare ignores case, so " NONE" also means no game.
    return trimSpaces(text).compare(u"none", Qt::CaseInsensitive) == 0;
}

QLatin1StringView claimMessage(ClaimKind kind) {
    // Picks the claim's wire form; the view spans its characters and size.
    const std::string_view claim = kind == ClaimKind::Bingo ? kBingoClaim : kJackpotClaim;
    return QLatin1StringView(claim.data(), qsizetype(claim.size()));
}

// An empty result means the game is not one the rules know. mayClaimByHand takes that as nothing
// to check against.
std::optional<ToGo> toGo(ClaimKind kind, CardPositions marked, const QString& game) {
    return kind == ClaimKind::Bingo ? toGoForBingoGame(marked, game) : toGoForJackpot(marked, game);
}
} // namespace

AutoCallSwitch& Calls::autoCallSwitch(ClaimKind kind) {
    return kind == ClaimKind::Bingo ? settings_.bingoAutoCall : settings_.jackpotAutoCall;
}

const AutoCallSwitch& Calls::autoCall(ClaimKind kind) const {
    return kind == ClaimKind::Bingo ? settings_.bingoAutoCall : settings_.jackpotAutoCall;
}

const QString& Calls::chosenGame(ClaimKind kind) const {
    return kind == ClaimKind::Bingo ? game_.bingoGame : game_.jackpotGame;
}

// The order matters. Both early returns come before claimGoingOut is set, so the flag is never
// left on. While it is on, autoMarkCaption shows "Start Auto Mark" even if the cycle runs.
void Calls::call(ClaimKind kind, CallOrigin origin) {
    if (!session_.hasChat()) {
        // The player heard at start-up; an evaluation does not repeat it at every mark.
        if (origin == CallOrigin::Player) {
            session_.tellNoChat();
        }
        return;
    }
    ClaimState& claim = game_.claim(kind);
    const bool armed = claim == ClaimState::Armed;
    // Only an armed claim needs a host. A claimed button only goes back to armed below.
    if (armed && !lookUpHost(origin)) {
        ui_.focusHostBox();
        return;
    }
    game_.claimGoingOut = true;
    // A button that is not armed sends nothing. Its click then falls through to Armed at the end,
    // which is what "Clear Auto ... Call" does.
    const bool sent = armed && session_.sendToHost(chat_.hostName, claimMessage(kind));
    if (sent) {
        cues_.claimSent();
        ++game_.claimsSent;
        // A claim that got through lets the next failure of an automatic claim be told again.
        game_.unsentClaimWasTold(kind) = false;
    } else if (armed) {
        tellNotSent(kind, origin);
    }
    // Without auto call, or with no game chosen, the button stays armed: each click claims. So
    // does it after a claim the chat did not take, for the next evaluation to send again.
    const bool staysArmed = !autoCall(kind).on || isNoGame(chosenGame(kind)) || !sent;
    // Example: armed, auto call on, a game chosen and the claim sent gives Claimed, and the
    // caption becomes "Clear Auto Bingo Call". If the send failed, it stays Armed.
    claim = armed && !staysArmed ? ClaimState::Claimed : ClaimState::Armed;
    ui_.focusHostBox();
    game_.claimGoingOut = false;
}

void Calls::tellNotSent(ClaimKind kind, CallOrigin origin) {
    // Each click that failed is told, and the evaluation's flag is left as it is.
    if (origin == CallOrigin::Player) {
        ui_.showMessage(ChatSession::kSendFailedMessage, kAppTitle);
        return;
    }
    bool& told = game_.unsentClaimWasTold(kind);
    if (!told) {
        told = true;
        ui_.showMessage(
            QStringLiteral("Your %1 claim did not reach the host: %2.\r"
                           "It will be sent again at the next check of your cards.")
                .arg(kind == ClaimKind::Bingo ? QStringLiteral("BINGO") : QStringLiteral("JACKPOT"),
                     session_.whyNotSent()),
            kAppTitle);
    }
}

bool Calls::lookUpHost(CallOrigin origin) {
    // Finding a host ends the once-only silence for automatic claims.
    if (transcript_.fetchHostIfBlank()) {
        noHostToldForEvaluation_ = false;
        return true;
    }
    // A click is always told. An evaluation is told only while the flag is clear, and the flag is
    // cleared again by a click that failed or by a host found.
    if (origin == CallOrigin::Player || !noHostToldForEvaluation_) {
        ui_.showMessage(ChatSession::kNoHostMessage, kAppTitle);
        noHostToldForEvaluation_ = origin == CallOrigin::Evaluation;
    }
    return false;
}

bool Calls::mayClaimByHand(ClaimKind kind) {
    const QString& game = chosenGame(kind);
    // The check is skipped when the setting is off, when the button is not armed (the click only
    // clears it), or when the game is unknown.
    if (!settings_.checkBeforeHandClaim || game_.claim(kind) != ClaimState::Armed ||
        !toGo(kind, 0, game)) {
        return true;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        // Only ticked cards count: a winning card that is not ticked still leads to the question.
        if (game_.board.isSelected(c) &&
            toGo(kind, markedPositions(game_.board, c), game)->count == 0) {
            return true;
        }
    }
    return ui_.askYesNo(
        QStringLiteral("None of your cards shows %1 yet. Send the claim anyway?").arg(game),
        kAppTitle);
}

void Calls::callByHand(ClaimKind kind) {
    if (mayClaimByHand(kind)) {
        call(kind, CallOrigin::Player);
    }
}

void Calls::toggleAutoCall(ClaimKind kind) {
    AutoCallSwitch& autoCall = autoCallSwitch(kind);
    // Flips the switch and marks it switched, which turns the caption from "OFF" into "is ON" or
    // "is OFF".
    autoCall = {!autoCall.on, true};
}

void Calls::switchAutoCalls(bool on) {
    // Both switches count as switched from now on, even if one was already in that state.
    autoCallSwitch(ClaimKind::Bingo) = {on, true};
    autoCallSwitch(ClaimKind::Jackpot) = {on, true};
}
