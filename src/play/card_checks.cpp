#include "card_checks.h"

#include "core/waits.h"
#include "evaluation/game_rules.h"
#include "play/board_shows.h"
#include "play/calls.h"
#include "play/game_state.h"
#include "play/settings.h"
#include "play/sound_cues.h"

namespace {
const QString kInnerSquare = QStringLiteral("Inner Square");
const QString kFourCorners = QStringLiteral("Four Corners");
} // namespace

void CardChecks::checkCards(const QList<int>& newlyCalled) {
    // Heard before any claim this evaluation sends, which has a cue of its own.
    cues_.noticeMarks(newlyCalled);
    const Evaluation found = GameRules::evaluate(
        game_.board,
        {game_.bingoGame, game_.jackpotGame, settings_.markerColour(), settings_.lineColour(),
         game_.claim(ClaimKind::Jackpot) == ClaimState::Armed, settings_.jackpotAutoCall.on});
    if (found.jackpotToClaim) {
        calls_.call(ClaimKind::Jackpot, CallOrigin::Evaluation);
    }
    // However many cards win, one claim per evaluation, and only from an armed button.
    if (found.bingoWon && settings_.bingoAutoCall.on &&
        game_.claim(ClaimKind::Bingo) == ClaimState::Armed) {
        calls_.call(ClaimKind::Bingo, CallOrigin::Evaluation);
    }
}

void CardChecks::jackpotGameChosen() {
    if (game_.jackpotGame == kInnerSquare) {
        preview(kInnerSquare);
    }
    // Read again: a nested action during the first preview may have changed the choice.
    if (game_.jackpotGame == kFourCorners) {
        preview(kFourCorners);
    }
}

void CardChecks::preview(const QString& jackpotGame) {
    shows_.preview = GameRules::paintedCellsOf(jackpotGame);
    shows_.previewOnTop = true;
    waits_.waitHalfSecond();
    shows_.preview = {};
}
