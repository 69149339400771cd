// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_random_source.h"

#include <QRandomGenerator>

// The system's secure random source, so that nobody can foresee a draw before its seed is
// revealed.
class SystemRandomSource final : public HostRandomSource {
public:
    DrawSeed drawSeed() override { return drawSeedFrom(*QRandomGenerator::system()); }
};
