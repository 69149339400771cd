#include "card_checks.h"

#include "core/waits.h"
#include "evaluation/game_rules.h"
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
    // Colours of a flash or a preview under way would read as marks.
    game_.shows.endAll(game_.board);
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
    Board& board = game_.board;
    const std::size_t show = game_.shows.begin(board, false);
    for (int c = 1; c <= Board::kCards; ++c) {
        for (int p : GameRules::paintedCellsOf(jackpotGame)) {
            board.cell(Board::cellAt(c, p)).background = kCyan;
        }
    }
    waits_.waitHalfSecond();
    // Whatever a nested action painted during the wait is overwritten too, as players know it.
    game_.shows.end(board, show);
}
