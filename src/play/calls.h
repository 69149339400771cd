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
    void toggleBingoAutoCall();
    void toggleJackpotAutoCall();
    void switchAutoCallsOff();
    void switchAutoCallsOn();

private:
    Model& model_;
    ChatLink& link_;
    UserInterface& ui_;
};
