// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/card.h"
#include "rules/games.h"

// How far a card is from a game: the marks it still needs, and at one to go the positions whose
// mark alone would complete it.
struct ToGo {
    int count = 0;
    CardPositions winningPositions = 0;
};

// The fewest marks that win a bingo game, over every combination of lines of the card.
ToGo toGoForGame(CardPositions marked, const BingoGame& game);
// The same for a jackpot pattern; the free spot of the inner square is not needed. Asked only
// for a pattern: None needs nothing.
ToGo toGoForPattern(CardPositions marked, JackpotPattern pattern);
// The nearest complete row, column or diagonal.
ToGo toGoForAnyLine(CardPositions marked);
