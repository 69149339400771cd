// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/numbers_to_go.h"

#include <QString>
#include <optional>

class Model;

// The marked positions of a card, a mark being a background that is not white, as everywhere.
// A flash or preview under way is looked through, not ended: this reading changes nothing.
CardPositions markedPositions(const Model& model, int card);

// The fewest marks that win the bingo game a text names; none for a text that names no game
// (" None" and anything not in the game table).
std::optional<ToGo> toGoForBingoGame(CardPositions marked, const QString& bingoGame);
// The same for the jackpot pattern a text names.
std::optional<ToGo> toGoForJackpot(CardPositions marked, const QString& jackpotGame);
