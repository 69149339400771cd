#pragma once

#include <QString>

class ChatLink;
class CardChecks;
class HostAnswers;
class Transcript;
class UserInterface;
class Waits;
struct ChatState;
struct GameState;
struct Settings;

// The cycle that watches the chat for the host's calls and marks them, pass after pass.
class AutoMark {
public:
    static const QString kNewGameNotice;

    AutoMark(GameState& game, const Settings& settings, ChatState& chat, ChatLink& link,
             Transcript& transcript, HostAnswers& answers, CardChecks& checks, UserInterface& ui,
             Waits& waits)
        : game_(game), settings_(settings), chat_(chat), link_(link), transcript_(transcript),
          answers_(answers), checks_(checks), ui_(ui), waits_(waits) {}

    // A click on the button: starts the cycle, or asks a running one to stop.
    void toggleAutoMark();
    // Asks a running cycle to stop once its pause is over; Exit and a new game do.
    void askToStop();
    // Passes one after the other while the cycle runs as a pass begins.
    void run();
    // One pass without its pause: host, fetch, cut, recognise, mark, evaluate, counts. A new
    // game of the host found in the chat first clears the last one. False when no host can be
    // found, and then nothing else is done.
    bool pass();
    void showMarkedCounts();
    void waitInterval();

private:
    GameState& game_;
    const Settings& settings_;
    ChatState& chat_;
    ChatLink& link_;
    Transcript& transcript_;
    HostAnswers& answers_;
    CardChecks& checks_;
    UserInterface& ui_;
    Waits& waits_;
};
