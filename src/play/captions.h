// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "play/game_state.h"
#include "play/settings.h"

#include <QString>

// Every caption that shows the game's state, worked out from that state here and nowhere else,
// worded as the window has always shown it.

// A cell's number, empty on the free spot.
QString cellCaption(int number);
// "Select Card 3", "# 3 Reg'd" or "# 3 Reg'd 12".
QString checkBoxCaption(int card, const CardRegistration& registration);
// "Called: 5 Left: 70".
QString calledCountCaption(int called);
// "Start Auto Mark" or "Stop Auto Mark".
QString autoMarkCaption(AutoMarkState state, bool claimGoingOut);
// "BINGO!!" or "Clear Auto Bingo Call"; "JACKPOT!!" or "Clear Auto Jackpot Call".
QString claimButtonCaption(ClaimKind kind, ClaimState state);
// "Bingo Auto Call OFF" until first switched, then "Bingo Auto Call is ON" or "... is OFF".
QString autoCallCaption(ClaimKind kind, const AutoCallSwitch& autoCall);
// The AutoMark Interval menu's item i (1..20), spacing included.
QString markIntervalCaption(int i);
