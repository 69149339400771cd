#include "sound_cues.h"

#include "board/model.h"
#include "core/sounds.h"
#include "evaluation/numbers_to_go.h"

void SoundCues::noticeMarks() {
    std::array<bool, 76> newlyCalled{};
    bool anyNewlyCalled = false;
    for (int n = 1; n <= 75; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        newlyCalled[i] = model_.called(n) && !heard_[i];
        anyNewlyCalled = anyNewlyCalled || newlyCalled[i];
        heard_[i] = model_.called(n);
    }
    if (!model_.sounds.checked || !output_) {
        // Cards already one to go when the sounds come back on are not news.
        oneToGo_.fill(true);
        return;
    }

    bool numberOnTickedCard = false;
    bool cameToOneToGo = false;
    for (int c = 1; c <= Board::kCards; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - 1);
        if (!model_.board.isSelected(c)) {
            oneToGo_[i] = false;
            continue;
        }
        for (int p = 1; anyNewlyCalled && p <= 25; ++p) {
            const int value = model_.board.cellValue(Board::cellAt(c, p));
            if (value >= 1 && value <= 75 && newlyCalled[static_cast<std::size_t>(value)]) {
                numberOnTickedCard = true;
            }
        }
        const std::optional<ToGo> toGo =
            toGoForBingoGame(markedPositions(model_, c), model_.bingoGame);
        const bool oneToGo = toGo && toGo->count == 1;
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
    if (model_.sounds.checked && output_) {
        output_->play(sound);
    }
}
