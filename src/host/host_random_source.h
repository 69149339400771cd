// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// Where the host's draws come from. The host program hands in the system's secure source; the
// simulated host and the tests a seeded generator, so that a game can be played again.
class HostRandomSource {
public:
    virtual ~HostRandomSource() = default;
    // A number in [0, bound), each equally likely; bound is at least 1.
    virtual int numberBelow(int bound) = 0;
};

// The same draws for the same seed.
class SeededRandomSource final : public HostRandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : generator_(seed) {}
    int numberBelow(int bound) override {
        return std::uniform_int_distribution<int>(0, bound - 1)(generator_);
    }

private:
    std::mt19937 generator_;
};
