// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/game_timer.h"

#include <QList>
#include <QString>

class Calls;
class Clock;
class SoundCues;
class UserInterface;
struct BoardShows;
struct GameState;
struct Settings;

// The one evaluation of the cards after marks or colours changed, with the automatic claims it
// calls for, and the preview of a chosen jackpot pattern.
class CardChecks {
public:
    CardChecks(GameState& game, BoardShows& shows, const Settings& settings, Calls& calls,
               SoundCues& cues, Clock& clock, UserInterface& ui)
        : game_(game), shows_(shows), settings_(settings), calls_(calls), cues_(cues),
          clock_(clock), previewTimer_(clock, ui) {}

    // Evaluates the cards; a due jackpot is claimed before a won bingo, at most one of each.
    // newlyCalled are the numbers an auto-mark pass just marked as called.
    void checkCards(const QList<int>& newlyCalled);
    // The player picked an item of the jackpot list: the pattern shows in cyan on every card for
    // half a second, in place of a preview under way.
    void jackpotGameChosen();

private:
    GameState& game_;
    BoardShows& shows_;
    const Settings& settings_;
    Calls& calls_;
    SoundCues& cues_;
    Clock& clock_;
    GameTimer previewTimer_;
};
