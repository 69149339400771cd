#pragma once

class ChatLink;
class Model;
class UserInterface;

// Claiming a win: the BINGO and JACKPOT calls and the two auto-call switches.
class Calls {
public:
    Calls(Model& model, ChatLink& link, UserInterface& ui) : model_(model), link_(link), ui_(ui) {}

    void Call_Bingo_Click();
    void Call_Jackpot_Click();
    void BACON_Click();
    void JPACON_Click();
    void BothOFF_Click();
    void BothOn_Click();

private:
    Model& model_;
    ChatLink& link_;
    UserInterface& ui_;
};
