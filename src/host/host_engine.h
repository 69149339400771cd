// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_observer.h"
#include "host/host_output.h"
#include "host/host_random_source.h"
#include "host/message_allowances.h"
#include "rules/card.h"
#include "rules/games.h"
#include "rules/sealed_draw.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A moment on the caller's clock, counted from any start the caller likes. The engine only
// compares moments and adds durations to them; it never reads a clock of its own.
using HostTime = std::chrono::milliseconds;

enum class JackpotChoice { FourCorners, InnerSquare, None, Alternating };

struct HostSettings {
    // The name the host speaks under: the greeting names it so that cards find their host.
    std::string hostName;
    // Between two calls.
    std::chrono::milliseconds pace{4000};
    // From the opening of a game to its first call, at most.
    std::chrono::milliseconds registrationWait{60000};
    // When set, the calls begin this long after a game's first card, if that is sooner than the
    // end of the wait.
    std::optional<std::chrono::milliseconds> startAfterFirstCard;
    // From the end of a game to the opening of the next.
    std::chrono::milliseconds pauseBetweenGames{10000};
    // Alternating: FOUR CORNERS in odd games, INNER SQUARE in even ones.
    JackpotChoice jackpot = JackpotChoice::Alternating;
    // How many games to play; 0 plays on until the host is stopped.
    int games = 0;
    // Each player may send this many messages at once, and one more every refill interval.
    int messageBurst = 12;
    std::chrono::milliseconds messageRefill{1000};
};

enum class HostPhase {
    BeforeFirstGame, // the first game opens at the first move
    Registration,    // the game is open for cards; no number is called yet
    Calling,         // numbers are called; claims are judged
    GameOver,        // a good BINGO or the 75th number ended the game; the next opens soon
    Finished,        // the last game is over, or the host said goodbye
};

// Good BINGOs per player: by nick, or by "account:NAME" for a player logged in to an account.
using Scores = std::map<std::string, int>;

// Who sent a message: the nick to answer, and the account the chat vouches the player is logged
// in to. A logged-in player's cards and wins go with the account, whatever the nick, so that
// whoever takes the nick later gets neither; anyone else's go with the nick.
struct PlayerIdentity {
    // Before the account's name in a key: a colon is in no nick.
    static constexpr std::string_view kAccountPrefix = "account:";

    std::string nick;
    std::string account; // empty: logged in to none, or the chat cannot tell

    // What the player's cards and wins are kept under: the nick, or "account:NAME".
    std::string key() const {
        return account.empty() ? nick : std::string(kAccountPrefix) + account;
    }
};

// The whole game of a bingo host: it opens games, takes registrations, calls the numbers one by
// one, judges claims, keeps the wins, and opens the next game. Time and messages come in from the
// caller; what the host says goes out through HostOutput. Players are named by their nicks,
// compared exactly, or by their accounts (see PlayerIdentity). Not thread-safe: one caller drives
// it.
class HostEngine {
public:
    static constexpr int kMaxCardsPerPlayer = 8;
    static constexpr int kNumbers = kHighestNumber;
    static constexpr std::string_view kScoresCommand = "!scores";
    static constexpr int kScoresShown = 10;
    // Players with cards for a game (the one open or the next), at most; more are turned away.
    static constexpr std::size_t kMaxPlayers = 5000;
    // Nicks whose message allowance is kept; the one heard from longest ago is forgotten first.
    static constexpr std::size_t kMaxNicksHeard = 4096;
    // nextMoveAt() once nothing is left to do.
    static constexpr HostTime kNever = HostTime::max();

    // The first game opens with the first move, due at start.
    HostEngine(HostSettings settings, HostOutput& output, HostRandomSource& random, HostTime start);
    HostEngine(const HostEngine&) = delete;
    HostEngine& operator=(const HostEngine&) = delete;

    // Makes every move that is due by now, in order. Time never runs backwards: an earlier
    // moment than one seen before counts as that one.
    void advanceTo(HostTime now);
    // Makes the next move at once, whatever its time; the engine's clock jumps to that move's
    // time if it lay ahead. For callers that drive the host step by step.
    void makeNextMove();
    HostTime nextMoveAt() const { return nextMoveAt_; }
    HostTime now() const { return now_; }

    // A message a player sent to the host privately: a registration, a claim, anything else.
    void receivePrivate(HostTime now, const PlayerIdentity& player, std::string_view message);
    void receivePrivate(HostTime now, const std::string& nick, std::string_view message) {
        receivePrivate(now, PlayerIdentity{nick, {}}, message);
    }
    // A message a player said in the channel; only "!scores" is answered. True when it was.
    bool receiveInChannel(HostTime now, const PlayerIdentity& player, std::string_view message);
    bool receiveInChannel(HostTime now, const std::string& nick, std::string_view message) {
        return receiveInChannel(now, PlayerIdentity{nick, {}}, message);
    }
    // Someone came into the channel: a card finds its host only in a line that names it, and a
    // newcomer has not seen the greeting of the game under way. Says who the host is and what
    // the game is doing, the same words for everybody, so a crowd arriving gets one answer.
    void greetNewcomer(HostTime now);
    // A player changed nick: their cards and their place in the rate limit go with them. Wins
    // stay with the nick they were won under. Players known by their accounts keep theirs anyway.
    void renamePlayer(const std::string& oldNick, const std::string& newNick);
    // The host leaves: says goodbye in the channel and makes no more moves.
    void finish();
    // Who follows the game beside the chat; none when null. Must outlive the engine.
    void setObserver(HostObserver* observer) { observer_ = observer; }

    HostPhase phase() const { return phase_; }
    // The game open or last played; 0 before the first.
    int gameNumber() const { return gameNumber_; }
    JackpotPattern jackpot() const { return jackpot_; }
    bool jackpotWon() const { return jackpotWon_; }
    // The numbers called in this game, in call order.
    const std::vector<int>& calls() const { return calls_; }
    // A player's cards for the game open now, and those waiting for the next game; the player
    // named by a nick or by PlayerIdentity::key().
    std::vector<Card> cardsOf(const std::string& player) const;
    std::vector<Card> nextGameCardsOf(const std::string& player) const;

    // Nicks the host keeps anything for: players with cards and nicks heard from lately. Bounded,
    // whatever the crowd.
    std::size_t nicksRemembered() const { return players_.size() + allowances_.size(); }

    const Scores& scores() const { return scores_; }
    // Wins kept from before, for a host that saves them between runs.
    void setScores(Scores scores) { scores_ = std::move(scores); }
    // "Wins so far - Ann 3, Bob 1." with the best first; players known by their accounts under
    // the account's name.
    std::string scoresText() const;
    // The thanks for a player's cards of one game: "Thank you Ann, card 3 is registered for game
    // 2.", or "cards 3 to 8 are". When the game before is under way, it says so.
    static std::string cardsRegisteredText(const std::string& player, const std::vector<int>& cards,
                                           int game, bool gameUnderWay);

private:
    // Only players with cards, for this game or the next, have an entry.
    struct Player {
        std::vector<Card> cards;
        std::vector<Card> nextGameCards;
    };

    void makeMove();
    void openGame();
    void closeRegistration();
    void callNumber();
    void endGame(HostTime nextGameAt);
    void revealDraw();

    bool admitMessage(HostTime now, const PlayerIdentity& player);
    void registerCard(const PlayerIdentity& player, std::string_view message);
    void judgeBingo(const PlayerIdentity& player);
    void judgeJackpot(const PlayerIdentity& player);
    bool refuseUnjudgedClaim(const PlayerIdentity& player, std::string_view what);
    const Player* findPlayer(const std::string& player) const;
    Registrations registrations(bool nextGame) const;

    JackpotPattern jackpotOfGame(int game) const;
    std::string rulesText() const;
    std::string howToRegisterText() const;

    HostSettings settings_;
    HostOutput& output_;
    HostRandomSource& random_;
    HostObserver* observer_ = nullptr;

    HostTime now_;
    HostTime nextMoveAt_;
    HostPhase phase_ = HostPhase::BeforeFirstGame;
    int gameNumber_ = 0;
    JackpotPattern jackpot_ = JackpotPattern::None;
    bool jackpotWon_ = false;
    std::vector<int> calls_;
    // The game's draw from its opening until its seed is revealed.
    std::optional<SealedDraw> draw_;
    CalledFlags called_{};
    std::map<std::string, Player> players_;
    MessageAllowances allowances_;
    Scores scores_;
};
