// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/numbers_to_go.h"

#include <QString>
#include <optional>

class Board;

// The marked positions of a card.
CardPositions markedPositions(const Board& board, int card);

// The fewest marks that win the bingo game a text names; none for a text that names no game
// (" None" and anything not in the game table).
std::optional<ToGo> toGoForBingoGame(CardPositions marked, const QString& bingoGame);
// The same for the jackpot pattern a text names.
std::optional<ToGo> toGoForJackpot(CardPositions marked, const QString& jackpotGame);
