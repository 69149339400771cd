// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QList>
#include <array>

struct GameState;
struct Settings;
class SoundOutput;
enum class Sound;

// Decides when the player hears a cue, while Options, Sounds is checked: a newly called number on
// a ticked card, a ticked card come to one to go for the chosen bingo game, a claim sent.
class SoundCues {
public:
    // output may be null: nothing is heard.
    SoundCues(const GameState& game, const Settings& settings, SoundOutput* output)
        : game_(game), settings_(settings), output_(output) {}

    // Runs before every evaluation of the cards, when the marks of a pass or of the player's
    // hand are in place; newlyCalled are the numbers the pass marked as called, none for the
    // player's hand. One cue at most: one to go says more than a number on a card.
    void noticeMarks(const QList<int>& newlyCalled);
    void claimSent();

private:
    void play(Sound sound);

    const GameState& game_;
    const Settings& settings_;
    SoundOutput* output_;
    // Which cards were one to go at the last evaluation, heard or not: cards already one to go
    // when the sounds come back on are not news.
    std::array<bool, Board::kCards> oneToGo_{};
};
