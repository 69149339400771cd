// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_checks.h"

#include "board/model.h"
#include "core/waits.h"
#include "play/calls.h"
#include "play/sound_cues.h"

namespace {
const QString kInnerSquare = QStringLiteral("Inner Square");
const QString kFourCorners = QStringLiteral("Four Corners");
} // namespace

CardChecks::CardChecks(Model& model, Calls& calls, Waits& waits, SoundCues& cues)
    : model_(model), calls_(calls), waits_(waits), cues_(cues), rules_(model) {}

void CardChecks::checkCards(const QList<int>& newlyCalled) {
    // Heard before any claim this evaluation sends, which has a cue of its own.
    cues_.noticeMarks(newlyCalled);
    const Evaluation found = rules_.evaluate();
    if (found.jackpotToClaim) {
        calls_.callJackpot(CallOrigin::Evaluation);
    }
    // However many cards win, one claim per evaluation, and only from an armed button.
    if (found.bingoWon && model_.bingoAutoCall.checked &&
        model_.bingoButtonCaption == QLatin1StringView("BINGO!!")) {
        calls_.callBingo(CallOrigin::Evaluation);
    }
}

void CardChecks::jackpotGameChosen() {
    if (model_.jackpotGame == kInnerSquare) {
        preview(kInnerSquare);
    }
    // Read again: a nested action during the first preview may have changed the choice.
    if (model_.jackpotGame == kFourCorners) {
        preview(kFourCorners);
    }
}

void CardChecks::preview(const QString& jackpotGame) {
    Board& board = model_.board;
    const std::size_t show = model_.colourShows.begin(board, false);
    const CardPositions shown = positionsShown(jackpotPatternNamed(jackpotGame));
    for (int c = 1; c <= Board::kCards; ++c) {
        for (int p = 1; p <= kCardPositions; ++p) {
            if (shown & positionBit(p)) {
                board.cell(Board::cellAt(c, p)).background = kCyan;
            }
        }
    }
    waits_.waitHalfSecond();
    // Whatever a nested action painted during the wait is overwritten too, as players know it.
    model_.colourShows.end(board, show);
}
