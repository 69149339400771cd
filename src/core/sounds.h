// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The short cues the player hears while playing.
enum class Sound {
    NumberOnTickedCard, // a newly called number stands on a ticked card
    OneToGo,            // a ticked card now needs one number for the chosen game
    ClaimSent,          // "*** BINGO ***" or "*** JACKPOT ***" went to the host
};

// Plays the cues. The window plays them through the sound device; tests count them. Playing
// never fails and never waits: with no device there is nothing to hear, and that is all.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(Sound sound) = 0;
};
