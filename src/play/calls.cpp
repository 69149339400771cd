// SPDX-License-Identifier: GPL-3.0-or-later
#include "calls.h"

#include "board/model.h"
#include "chatlink/transcript.h"
#include "core/app_title.h"
#include "core/text.h"
#include "core/user_interface.h"
#include "evaluation/numbers_to_go.h"
#include "play/chat_session.h"
#include "play/sound_cues.h"
#include "rules/wire_forms.h"

struct Calls::Kind {
    QString Model::*button;
    MenuItem Model::*autoCall;
    QString Model::*game;
    QLatin1StringView armed;
    QLatin1StringView claimed;
    QLatin1StringView message;
    std::optional<ToGo> (*toGo)(CardPositions marked, const QString& game);
};

namespace {
const Calls::Kind kBingo{&Model::bingoButtonCaption,
                         &Model::bingoAutoCall,
                         &Model::bingoGame,
                         QLatin1StringView("BINGO!!"),
                         QLatin1StringView("Clear Auto Bingo Call"),
                         QLatin1StringView(kBingoClaim.data(), qsizetype(kBingoClaim.size())),
                         &toGoForBingoGame};

const Calls::Kind kJackpot{&Model::jackpotButtonCaption,
                           &Model::jackpotAutoCall,
                           &Model::jackpotGame,
                           QLatin1StringView("JACKPOT!!"),
                           QLatin1StringView("Clear Auto Jackpot Call"),
                           QLatin1StringView(kJackpotClaim.data(), qsizetype(kJackpotClaim.size())),
                           &toGoForJackpot};

// Only spaces are stripped: " None ", " None" and "None" all mean no game.
bool isNoGame(const QString& text) {
    return trimSpaces(text).compare(u"none", Qt::CaseInsensitive) == 0;
}

void setSwitch(MenuItem& item, bool on, const char* name) {
    item.checked = on;
    item.caption = QString::fromLatin1(name) + (on ? QLatin1StringView(" Auto Call is ON")
                                                   : QLatin1StringView(" Auto Call is OFF"));
}

// Asks before a hand claim that would be turned down: the check is on, the button is armed, a
// game is chosen and no ticked card shows it. True when the claim may go out.
bool mayClaimByHand(const Model& model, UserInterface& ui, const Calls::Kind& kind) {
    const QString& game = model.*kind.game;
    if (!model.checkBeforeHandClaim.checked || model.*kind.button != kind.armed ||
        !kind.toGo(0, game)) {
        return true;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        if (model.board.isSelected(c) && kind.toGo(markedPositions(model, c), game)->count == 0) {
            return true;
        }
    }
    return ui.askYesNo(
        QStringLiteral("None of your cards shows %1 yet. Send the claim anyway?").arg(game),
        kAppTitle);
}

} // namespace

void Calls::call(const Kind& kind, CallOrigin origin) {
    QString& caption = model_.*kind.button;
    if (!chat_.hasChat()) {
        // The player heard at start-up; an evaluation does not repeat it at every mark.
        if (origin == CallOrigin::Player) {
            chat_.tellNoChat();
        }
        return;
    }
    if (caption == kind.armed && !lookUpHost(origin)) {
        ui_.focusHostBox();
        return;
    }
    // The claim goes out with the cycle shown as stopped; the cycle reads its caption only at the
    // start of a pass, so it goes on once the caption is back.
    const bool autoMarkRan = model_.autoMarkCaption == QLatin1StringView("Stop Auto Mark");
    if (autoMarkRan) {
        model_.autoMarkCaption = QStringLiteral("Start Auto Mark");
    }
    if (caption == kind.armed) {
        if (chat_.sendToHost(model_.hostName, kind.message)) {
            cues_.claimSent();
            ++model_.claimsSent;
        } else {
            ui_.showMessage(ChatSession::kSendFailedMessage, kAppTitle);
        }
    }
    caption = caption == kind.armed ? QString(kind.claimed) : QString(kind.armed);
    if (!(model_.*kind.autoCall).checked || isNoGame(model_.*kind.game)) {
        caption = kind.armed;
    }
    ui_.focusHostBox();
    if (autoMarkRan) {
        model_.autoMarkCaption = QStringLiteral("Stop Auto Mark");
    }
}

bool Calls::lookUpHost(CallOrigin origin) {
    if (transcript_.fetchHostIfBlank()) {
        noHostToldForEvaluation_ = false;
        return true;
    }
    if (origin == CallOrigin::Player || !noHostToldForEvaluation_) {
        ui_.showMessage(ChatSession::kNoHostMessage, kAppTitle);
        noHostToldForEvaluation_ = origin == CallOrigin::Evaluation;
    }
    return false;
}

void Calls::callBingoByHand() {
    if (mayClaimByHand(model_, ui_, kBingo)) {
        callBingo(CallOrigin::Player);
    }
}

void Calls::callJackpotByHand() {
    if (mayClaimByHand(model_, ui_, kJackpot)) {
        callJackpot(CallOrigin::Player);
    }
}

void Calls::callBingo(CallOrigin origin) {
    call(kBingo, origin);
}

void Calls::callJackpot(CallOrigin origin) {
    call(kJackpot, origin);
}

void Calls::toggleBingoAutoCall() {
    setSwitch(model_.bingoAutoCall, !model_.bingoAutoCall.checked, "Bingo");
}

void Calls::toggleJackpotAutoCall() {
    setSwitch(model_.jackpotAutoCall, !model_.jackpotAutoCall.checked, "Jackpot");
}

void Calls::switchAutoCallsOff() {
    setSwitch(model_.bingoAutoCall, false, "Bingo");
    setSwitch(model_.jackpotAutoCall, false, "Jackpot");
}

void Calls::switchAutoCallsOn() {
    setSwitch(model_.bingoAutoCall, true, "Bingo");
    setSwitch(model_.jackpotAutoCall, true, "Jackpot");
}
