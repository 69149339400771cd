// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/sealed_draw.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

// Checks the host's sealed draws from what it says in the chat. A seal opens a game's record,
// each call of the host is added to it, and the reveal of the seed checks the record: the seed
// must give the commitment sealed, and the calls must be the sealed order's first ones, in
// order. Only the host's lines come here.
class DrawCheck {
public:
    enum class Outcome {
        Followed,  // the calls followed the sealed order
        Broken,    // the seed or a call does not fit the seal
        Unchecked, // the card did not see the whole game
    };
    struct Verdict {
        int game = 0;
        Outcome outcome = Outcome::Unchecked;
        bool claimed = false; // the card made a claim in that game
        QString text;
    };

    // A line the host said: what follows its name and colon in the chat, in the chat's code page.
    // The verdict when the line revealed a draw.
    std::optional<Verdict> hostSaid(QByteArrayView message);
    // The card sent a claim: it belongs to the game sealed last, until that game is revealed.
    void claimMade();
    // Part of the chat went by unread, or another host took over: the game under way cannot be
    // checked any more.
    void lostTrack();

    // For the Called Numbers window: the last verdict, or the game sealed and waiting for its
    // reveal; empty before the first seal or reveal.
    const QString& status() const { return status_; }

private:
    struct SealedGame {
        int game = 0;
        Sha256Digest commitment{};
        // The host's calls since the seal; one more than the draw's numbers shows a call too many.
        std::vector<int> calls;
        bool claimed = false;
        bool resealed = false;
        bool trackLost = false;
    };

    void seal(const DrawSeal& seal);
    Verdict reveal(const DrawReveal& reveal);

    std::optional<SealedGame> sealed_;
    int lastRevealedGame_ = 0;
    QString status_;
};
