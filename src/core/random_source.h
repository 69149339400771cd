// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Pseudo-random values in [0, 1). Reseeding mixes the seed into the running state instead of
// replacing it, so reseeding twice with the same time of day never repeats a sequence.
class RandomSource {
public:
    explicit RandomSource(quint64 state = 0x2545F4914F6CDD1DULL) : state_(state) {}

    double next();
    void reseed(double timeOfDay);

private:
    quint64 state_;
};
