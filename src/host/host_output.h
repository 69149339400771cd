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

// The answer to a claim that does not end the game, for a chat that says the answers of many
// players in one line.
struct ClaimAnswer {
    enum class Kind {
        BingoNotGood,
        JackpotNotGood,
        JackpotAlreadyWon,
        JackpotGood,
        // The game was over when the claim came.
        GameOver,
    };
    Kind kind = Kind::BingoNotGood;
    int game = 0;
    // The jackpot's name ("FOUR CORNERS") for the jackpot's answers.
    std::string jackpot;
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
    // The answer to a claim: in the channel, but to the player alone when the game was over.
    virtual void sayClaimAnswer(const std::string& player, const ClaimAnswer& answer,
                                const std::string& text) {
        if (answer.kind == ClaimAnswer::Kind::GameOver) {
            sayToPlayer(player, text);
        } else {
            sayAnswerInChannel(text);
        }
    }
    // The wins, asked for in the channel by player; and the welcome of someone who came in. A
    // chat that paces its answers says each at most once in a while.
    virtual void sayScores(const std::string& player, const std::string& text) {
        static_cast<void>(player);
        sayAnswerInChannel(text);
    }
    virtual void sayWelcome(const std::string& text) { sayAnswerInChannel(text); }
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
