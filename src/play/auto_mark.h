// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/draw_watch.h"

#include <QString>

class Chat;
class CardChecks;
class HostAnswers;
class SpokenCalls;
class Model;
class Transcript;
class UserInterface;
class Waits;

// The cycle that watches the chat for the host's calls and marks them, pass after pass.
class AutoMark {
public:
    static const QString kNewGameNotice;

    AutoMark(Model& model, Chat& chat, Transcript& transcript, HostAnswers& answers,
             CardChecks& checks, UserInterface& ui, Waits& waits, SpokenCalls& spoken)
        : model_(model), chat_(chat), transcript_(transcript), answers_(answers), checks_(checks),
          ui_(ui), waits_(waits), spoken_(spoken) {}

    void toggleAutoMark();
    // Passes one after the other while the caption reads "Stop Auto Mark" as a pass begins.
    void run();
    // One pass without its pause: host, fetch, cut, recognise, mark, evaluate, counts. A new
    // game of the host found in the chat first clears the last one. False when no host can be
    // found, and then nothing else is done.
    bool pass();
    void showMarkedCounts();
    void showCalledCount();
    void waitInterval();

private:
    Model& model_;
    Chat& chat_;
    Transcript& transcript_;
    HostAnswers& answers_;
    CardChecks& checks_;
    UserInterface& ui_;
    Waits& waits_;
    SpokenCalls& spoken_;
    DrawWatch draws_{model_, ui_};
};
