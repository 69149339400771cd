// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Clock;
class Model;
class RandomSource;

// Fresh numbers on all eight cards: five different numbers of its range in every column, the
// free spot empty. Only captions change.
void drawNewCards(Model& model, RandomSource& random, const Clock& clock);
