// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {
// The cue's enumerator serves as its slot in `effects_`; `at()` throws for a value past the
// array's three slots.
std::size_t indexOf(Sound sound) {
    return static_cast<std::size_t>(sound);
}
} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

QString SoundPlayer::sourceOf(Sound sound) {
    switch (sound) {
    case Sound::NumberOnTickedCard:
        return QStringLiteral("qrc:/sounds/number-on-card.wav");
    case Sound::OneToGo:
        return QStringLiteral("qrc:/sounds/one-to-go.wav");
    case Sound::ClaimSent:
        return QStringLiteral("qrc:/sounds/claim-sent.wav");
    }
    return QString();
}

void SoundPlayer::play(Sound sound) {
    // Without an output, no effect is created and `played_` does not grow.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    // A reference to the slot, so an effect created here stays for later cues. It is parented to
    // the player and deleted with it.
    QSoundEffect*& effect = effects_.at(indexOf(sound));
    if (!effect) {
        // Loaded in the background; a cue asked for while it loads plays once it is loaded.
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(sourceOf(sound)));
    }
    // Only the newest cue sounds; every other playing effect is stopped first.
    for (QSoundEffect* other : effects_) {
        if (other && other != effect && other->isPlaying()) {
            other->stop();
        }
    }
    effect->play();
    ++played_;
}
