// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ChatSession;
class SoundCues;
class Model;
class Transcript;
class UserInterface;

// Who made a claim: the player's click, or the evaluation on a win with auto call on.
enum class CallOrigin { Player, Evaluation };

// Claiming a win: the BINGO and JACKPOT calls and the two auto-call switches.
class Calls {
public:
    // What tells the BINGO call from the JACKPOT call: button, switch, game and texts.
    struct Kind;

    Calls(Model& model, ChatSession& chat, Transcript& transcript, UserInterface& ui,
          SoundCues& cues)
        : model_(model), chat_(chat), transcript_(transcript), ui_(ui), cues_(cues) {}

    void callBingo(CallOrigin origin);
    void callJackpot(CallOrigin origin);
    // A click on BINGO!! or JACKPOT!!. With Check Before a Hand Claim on, an armed claim of a
    // chosen game that no ticked card shows yet goes out only when the player confirms it.
    void callBingoByHand();
    void callJackpotByHand();
    void toggleBingoAutoCall();
    void toggleJackpotAutoCall();
    void switchAutoCallsOff();
    void switchAutoCallsOn();

private:
    void call(const Kind& kind, CallOrigin origin);
    // Looks the host up in the chat when the host box is blank. False when the claim cannot be
    // addressed; the player has been told if need be.
    bool lookUpHost(CallOrigin origin);

    Model& model_;
    ChatSession& chat_;
    Transcript& transcript_;
    UserInterface& ui_;
    SoundCues& cues_;
    // An automatic claim with no host says so once, not at every evaluation, until a claim
    // finds a host again.
    bool noHostToldForEvaluation_ = false;
};
