// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sounds.h"

#include <QList>

// Counts the cues the core asks for, in order.
class FakeSounds final : public SoundOutput {
public:
    void play(Sound sound) override { played.append(sound); }

    qsizetype count(Sound sound) const { return played.count(sound); }

    QList<Sound> played;
};
