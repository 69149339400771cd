// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sounds.h"

#include <QObject>
#include <array>

class QSoundEffect;

// Plays the cues through the default sound device, from WAV files built into the program. The
// device is looked for at each cue, so a computer without one (a server, CI) plays nothing and
// says nothing; loading and playing never wait. A newer cue cuts an older one short.
class SoundPlayer final : public QObject, public SoundOutput {
public:
    explicit SoundPlayer(QObject* parent = nullptr);

    void play(Sound sound) override;

    // The file each cue is played from, in the program's resources.
    static QString sourceOf(Sound sound);
    // Cues played since the start; without a sound device none are.
    int playedCount() const { return played_; }

private:
    std::array<QSoundEffect*, 3> effects_{};
    int played_ = 0;
};
