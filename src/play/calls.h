// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/game_state.h"

class ChatSession;
class SoundCues;
class Transcript;
class UserInterface;
struct ChatState;
struct Settings;
struct AutoCallSwitch;

// Who made a claim: the player's click, or the evaluation on a win with auto call on.
enum class CallOrigin { Player, Evaluation };

// Claiming a win: the BINGO and JACKPOT calls and the two auto-call switches.
class Calls {
public:
    Calls(GameState& game, Settings& settings, ChatState& chat, ChatSession& session,
          Transcript& transcript, UserInterface& ui, SoundCues& cues)
        : game_(game), settings_(settings), chat_(chat), session_(session), transcript_(transcript),
          ui_(ui), cues_(cues) {}

    void call(ClaimKind kind, CallOrigin origin);
    // A click on BINGO!! or JACKPOT!!. With Check Before a Hand Claim on, an armed claim of a
    // chosen game that no ticked card shows yet goes out only when the player confirms it.
    void callByHand(ClaimKind kind);
    void toggleAutoCall(ClaimKind kind);
    // Both Off and Both ON.
    void switchAutoCalls(bool on);
    const AutoCallSwitch& autoCall(ClaimKind kind) const;

private:
    AutoCallSwitch& autoCallSwitch(ClaimKind kind);
    const QString& chosenGame(ClaimKind kind) const;
    // Asks before a hand claim that would be turned down; true when the claim may go out.
    bool mayClaimByHand(ClaimKind kind);
    // Looks the host up in the chat when the host box is blank. False when the claim cannot be
    // addressed; the player has been told if need be.
    bool lookUpHost(CallOrigin origin);
    // A claim the chat did not take: a click says so each time, an evaluation once per claim.
    void tellNotSent(ClaimKind kind, CallOrigin origin);

    GameState& game_;
    Settings& settings_;
    ChatState& chat_;
    ChatSession& session_;
    Transcript& transcript_;
    UserInterface& ui_;
    SoundCues& cues_;
    // An automatic claim with no host says so once, not at every evaluation, until a claim
    // finds a host again.
    bool noHostToldForEvaluation_ = false;
};
