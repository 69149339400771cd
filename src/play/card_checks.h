// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "evaluation/game_rules.h"

#include <QList>
#include <QString>

class Calls;
class SoundCues;
class Model;
class Waits;

// The one evaluation of the cards after marks or colours changed, with the automatic claims it
// calls for, and the preview of a chosen jackpot pattern.
class CardChecks {
public:
    CardChecks(Model& model, Calls& calls, Waits& waits, SoundCues& cues);

    void fillGameLists() { rules_.fillGameLists(); }
    // Evaluates the cards; a due jackpot is claimed before a won bingo, at most one of each.
    // newlyCalled are the numbers an auto-mark pass just marked as called.
    void checkCards(const QList<int>& newlyCalled);
    // The player picked an item of the jackpot list.
    void jackpotGameChosen();

private:
    // Shows a pattern in cyan on every card for half a second, then puts every colour back.
    void preview(const QString& jackpotGame);

    Model& model_;
    Calls& calls_;
    Waits& waits_;
    SoundCues& cues_;
    GameRules rules_;
};
