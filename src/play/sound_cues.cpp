// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_cues.h"

#include "core/sounds.h"
#include "evaluation/numbers_to_go.h"
#include "play/game_state.h"
#include "play/settings.h"

void SoundCues::noticeMarks(const QList<int>& newlyCalled) {
    // Across all cards, the search for a newly called number stops at the first one found; the
    // one-to-go check still runs for every selected card.
    bool numberOnTickedCard = false;
    bool cameToOneToGo = false;
    for (int c = 1; c <= Board::kCards; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - 1);
        if (!game_.board.isSelected(c)) {
            // An unticked card forgets its state, so ticking it again while one to go counts as
            // news.
            oneToGo_[i] = false;
            continue;
        }
        for (int p = 1; p <= 25 && !numberOnTickedCard; ++p) {
            numberOnTickedCard = newlyCalled.contains(game_.board.cellValue(Board::cellAt(c, p)));
        }
        const std::optional<ToGo> toGo =
            toGoForBingoGame(markedPositions(game_.board, c), game_.bingoGame);
        const bool oneToGo = toGo && toGo->count == 1;
        // Only a change from not one to go to one to go raises the cue; a card that stays at one
        // to go stays silent.
        cameToOneToGo = cameToOneToGo || (oneToGo && !oneToGo_[i]);
        oneToGo_[i] = oneToGo;
    }
    if (cameToOneToGo) {
        play(Sound::OneToGo);
    } else if (numberOnTickedCard) {
        play(Sound::NumberOnTickedCard);
    }
}

void SoundCues::claimSent() {
    play(Sound::ClaimSent);
}

void SoundCues::play(Sound sound) {
    // oneToGo_ is updated even when nothing can be heard.
    if (settings_.sounds && output_) {
        output_->play(sound);
    }
}
