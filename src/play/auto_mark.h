#pragma once

class ChatLink;
class GameRules;
class Model;
class Transcript;
class UserInterface;
class Waits;

// The cycle that watches the chat for the host's calls and marks them, pass after pass.
class AutoMark {
public:
    AutoMark(Model& model, ChatLink& link, Transcript& transcript, GameRules& rules,
             UserInterface& ui, Waits& waits)
        : model_(model), link_(link), transcript_(transcript), rules_(rules), ui_(ui),
          waits_(waits) {}

    void Auto_Mark_Click();
    void run();
    void ShowMarkedCounts();
    void ShowCalledCount();
    void WaitInterval();

private:
    Model& model_;
    ChatLink& link_;
    Transcript& transcript_;
    GameRules& rules_;
    UserInterface& ui_;
    Waits& waits_;
};
