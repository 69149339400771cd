// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Board;
class Clock;
class RandomSource;

// Fresh numbers on all eight cards: five different numbers of its range in every column, the
// free spot empty. Only the numbers change.
void drawNewCards(Board& board, RandomSource& random, const Clock& clock);
