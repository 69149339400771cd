// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <bit>
#include <cstring>

namespace {
// splitmix64: small, fast and well distributed.
quint64 mix(quint64 z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

double RandomSource::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    // The state moves by a fixed odd step on each call. The top 53 bits of the mix, scaled by
    // 2^-53, fill a double's mantissa exactly, so the result stays below 1.
    return static_cast<double>(mix(state_) >> 11) * 0x1.0p-53;
}

void RandomSource::reseed(double timeOfDay) {
    state_ = mix(state_ ^ std::bit_cast<quint64>(timeOfDay));
}
