#pragma once

class ChatLink;
class Model;
class UserInterface;

// Claiming a win: the BINGO and JACKPOT calls and the two auto-call switches.
class Calls {
public:
    Calls(Model& model, ChatLink& link, UserInterface& ui) : model_(model), link_(link), ui_(ui) {}

    void callBingo();
    void callJackpot();
    // A click on BINGO!! or JACKPOT!!. With Check Before a Hand Claim on, an armed claim of a
    // chosen game that no ticked card shows yet goes out only when the player confirms it.
    void callBingoByHand();
    void callJackpotByHand();
    void toggleBingoAutoCall();
    void toggleJackpotAutoCall();
    void switchAutoCallsOff();
    void switchAutoCallsOn();

private:
    Model& model_;
    ChatLink& link_;
    UserInterface& ui_;
};
