// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_random_source.h"

#include <QRandomGenerator>

// The system's secure random source, so that nobody can foresee the calls from earlier ones.
class SystemRandomSource final : public HostRandomSource {
public:
    int numberBelow(int bound) override {
        return int(QRandomGenerator::system()->bounded(quint32(bound)));
    }
};
