// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "rules/card.h"

#include <QList>
#include <QString>
#include <array>

// The numbers the host called in this game, and the order it called them in.
class CalledNumbers {
public:
    // n is 1..75; anything else is never called.
    bool contains(int n) const {
        return n >= 1 && n <= kHighestNumber && flags_.at(std::size_t(n));
    }
    // Adds a number not yet called; a number called already keeps its place.
    void add(int n);
    int count() const { return static_cast<int>(order_.size()); }
    const QList<int>& order() const { return order_; }
    void clear();

private:
    CalledFlags flags_{};
    QList<int> order_;
};

// The two claims a player can make.
enum class ClaimKind { Bingo, Jackpot };
// A claim button is armed until a claim goes out with its auto call on and a game chosen; it is
// claimed from then until the player clicks it again or a new game starts.
enum class ClaimState { Armed, Claimed };
// Auto mark asked to stop finishes its pause before it ends.
enum class AutoMarkState { Stopped, Running, Stopping };

// One game as it stands: the cards, the calls, the claims and auto mark.
struct GameState {
    Board board;
    CalledNumbers called;
    std::array<ClaimState, 2> claims{ClaimState::Armed, ClaimState::Armed};
    AutoMarkState autoMark = AutoMarkState::Stopped;
    // A claim is on its way to the host; the auto mark button reads as stopped meanwhile, as it
    // always has.
    bool claimGoingOut = false;
    // Claims sent to the host since start, whatever the game: the draw check tells the games
    // they were made in.
    int claimsSent = 0;
    // An automatic claim the chat did not take is tried again at each evaluation; the player
    // hears of it once, until it goes out or a new game starts.
    std::array<bool, 2> unsentClaimTold{};
    // The chosen games as the boxes hold them, typed or picked: only the texts of the game tables
    // name a game.
    QString bingoGame = QStringLiteral(" None");
    QString jackpotGame = QStringLiteral("None");

    ClaimState& claim(ClaimKind kind) { return claims.at(std::size_t(kind)); }
    ClaimState claim(ClaimKind kind) const { return claims.at(std::size_t(kind)); }
    bool& unsentClaimWasTold(ClaimKind kind) { return unsentClaimTold.at(std::size_t(kind)); }
    bool autoMarkRunning() const { return autoMark == AutoMarkState::Running; }

    // The marks, calls, line counts, registrations and claims of a game gone: every cell
    // unmarked but the free spots, no number called, every
    // card unregistered, both claims armed. The cards' numbers, their ticks and the chosen games
    // stay.
    void clearGame(Colour marker);
};
