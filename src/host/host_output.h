// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A card the host took: its number among the player's cards of that game, and whether a game
// was already under way (the card then counts for the next one).
struct CardRegistered {
    int card = 0;
    int game = 0;
    bool gameUnderWay = false;
};

// Where what the host says goes: the channel, or one player privately. The simulated host lays
// it out in its chat text; the host program sends it over IRC.
class HostOutput {
public:
    virtual ~HostOutput() = default;

    virtual void sayInChannel(const std::string& text) = 0;
    virtual void sayToPlayer(const std::string& player, const std::string& text) = 0;
    // An answer to a player said in the channel for all to see: a verdict that does not end the
    // game, the scores, a newcomer's welcome. A chat that holds answers back behind the game's
    // own lines overrides this.
    virtual void sayAnswerInChannel(const std::string& text) { sayInChannel(text); }
    // A call of a number, "B - 7", said in the channel. A chat that lays calls out in a form of
    // its own overrides this.
    virtual void sayCall(int number, const std::string& text) {
        static_cast<void>(number);
        sayInChannel(text);
    }
    // The thanks for a registered card, said to the player. A chat that answers several cards in
    // one line overrides this.
    virtual void sayCardRegistered(const std::string& player, const CardRegistered& registration,
                                   const std::string& text) {
        static_cast<void>(registration);
        sayToPlayer(player, text);
    }
    // A good BINGO changed the wins; a host that keeps them somewhere saves them now.
    virtual void scoresChanged() {}
};
