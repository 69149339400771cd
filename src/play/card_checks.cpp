// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_checks.h"

#include "core/clock.h"
#include "evaluation/game_rules.h"
#include "play/board_shows.h"
#include "play/calls.h"
#include "play/game_state.h"
#include "play/settings.h"
#include "play/sound_cues.h"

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
    const CardPositions pattern = positionsShown(jackpotPatternNamed(game_.jackpotGame));
    if (pattern == 0) {
        return;
    }
    shows_.preview = pattern;
    shows_.previewOnTop = true;
    RoundedPause pause;
    pause.start(clock_);
    previewTimer_.start(pause.msLeft(clock_, 0.5), [this] { shows_.preview = 0; });
}
