// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/sealed_draw.h"

#include <cstdint>
#include <random>

// Where the seeds of the host's draws come from. The host program hands in the system's secure
// source; the tests a seeded generator, so that a game can be played again.
class HostRandomSource {
public:
    virtual ~HostRandomSource() = default;
    // A fresh seed for one game's draw, each of its 2^256 values equally likely; nobody may
    // foresee it until the host reveals it.
    virtual DrawSeed drawSeed() = 0;
};

// A seed of eight 32-bit words from a generator with operator() (std::random_device, a
// std::mt19937, QRandomGenerator), each word lowest byte first.
template <typename Generator> DrawSeed drawSeedFrom(Generator& generate) {
    DrawSeed seed{};
    for (std::size_t word = 0; word < seed.size() / 4; ++word) {
        const auto bits = std::uint32_t(generate());
        for (std::size_t byte = 0; byte < 4; ++byte) {
            seed[4 * word + byte] = std::uint8_t(bits >> (8 * byte));
        }
    }
    return seed;
}

// The same seeds for the same seed of the generator.
class SeededRandomSource final : public HostRandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : generator_(seed) {}
    DrawSeed drawSeed() override { return drawSeedFrom(generator_); }

private:
    std::mt19937 generator_;
};
