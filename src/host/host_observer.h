// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/games.h"

#include <string>

// How many players hold cards for a game, and how many cards they hold together.
struct Registrations {
    int players = 0;
    int cards = 0;

    bool operator==(const Registrations&) const = default;
};

// Follows the game as the engine plays it, for a board beside the chat: each event comes as the
// engine makes its move, whatever the chat does with the host's words.
class HostObserver {
public:
    virtual ~HostObserver() = default;

    // A game opened for cards; cards sent for it while the game before was played count already.
    virtual void gameOpened(int game, JackpotPattern jackpot, Registrations registered) = 0;
    // No more cards: the calls begin.
    virtual void callsBegan() = 0;
    virtual void numberCalled(int number) = 0;
    // A card was taken for `game`: the game open for cards, or the next one while this one runs.
    virtual void cardsRegistered(int game, Registrations registered) = 0;
    virtual void bingoWon(const std::string& player, int card) = 0;
    virtual void jackpotWon(const std::string& player, int card) = 0;
    // A good BINGO or the 75th number ended the game.
    virtual void gameOver() = 0;
    // The last game is over, or the host leaves.
    virtual void hostFinished() = 0;
};
