#pragma once

#include "board/board.h"

#include <array>

class Model;
class SoundOutput;
enum class Sound;

// Decides when the player hears a cue, while Options, Sounds is checked: a newly called number on
// a ticked card, a ticked card come to one to go for the chosen bingo game, a claim sent.
class SoundCues {
public:
    // output may be null: nothing is heard.
    SoundCues(const Model& model, SoundOutput* output) : model_(model), output_(output) {}

    // Runs before every evaluation of the cards, when the marks of a pass or of the player's
    // hand are in place. One cue at most: one to go says more than a number on a card.
    void noticeMarks();
    void claimSent();

private:
    void play(Sound sound);

    const Model& model_;
    SoundOutput* output_;
    // The called numbers as the last evaluation saw them.
    std::array<bool, 76> heard_{};
    // Which cards were one to go at the last evaluation that counted.
    std::array<bool, Board::kCards> oneToGo_{};
};
