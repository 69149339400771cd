// SPDX-License-Identifier: GPL-3.0-or-later
#include "auto_mark.h"

#include "chatlink/host_answers.h"
#include "chatlink/transcript.h"
#include "core/chat.h"
#include "core/user_interface.h"
#include "play/card_checks.h"
#include "play/game_state.h"
#include "play/settings.h"
#include "play/spoken_calls.h"

#include <algorithm>

void AutoMark::toggleAutoMark() {
    ui_.focusHostBox();
    if (game_.autoMark == AutoMarkState::Running) {
        askToStop();
        return;
    }
    // Also while a stop is pending: the cycle runs again from a fresh pass.
    game_.autoMark = AutoMarkState::Running;
    passThenPause();
}

void AutoMark::askToStop() {
    if (game_.autoMark == AutoMarkState::Running) {
        game_.autoMark = AutoMarkState::Stopping;
    }
}

void AutoMark::passThenPause() {
    if (!pass()) {
        pauseTimer_.stop();
        game_.autoMark = AutoMarkState::Stopped;
        return;
    }
    pause_.start(clock_);
    pauseTimer_.start(pauseMsLeft(), [this] { pauseOver(); });
}

void AutoMark::pauseOver() {
    if (game_.autoMark == AutoMarkState::Running) {
        passThenPause();
    } else {
        game_.autoMark = AutoMarkState::Stopped;
    }
}

void AutoMark::intervalChanged() {
    if (pauseTimer_.isActive()) {
        pauseTimer_.start(pauseMsLeft(), [this] { pauseOver(); });
    }
}

int AutoMark::pauseMsLeft() const {
    return pause_.msLeft(clock_, settings_.markInterval / 10.0);
}

bool AutoMark::pass() {
    if (!transcript_.fetchHostIfBlank()) {
        return false;
    }
    chat_.fetchText();
    // Before the cut: the host may answer a claim and open the next game within one pause.
    answers_.notice(chat_.text().bytes());
    draws_.notice(chat_.text().bytes());
    const ChatReader::Reading reading = transcript_.readCalls();
    if (reading.newGameBegan) {
        // The last game's marks and calls must not claim anything in this one; the player is
        // told, and the cycle goes on.
        game_.clearGame(settings_.markerColour());
        if (newGameHandler_) {
            newGameHandler_();
        }
    }
    // The numbers called since the last pass, in the order the chat has them; those read at an
    // earlier pass (no place in this reading) come first.
    QList<int> newlyCalled;
    for (int n = 1; n <= 75; ++n) {
        if (reading.called[std::size_t(n)] && !game_.called.contains(n)) {
            newlyCalled << n;
        }
    }
    std::stable_sort(newlyCalled.begin(), newlyCalled.end(), [&](int a, int b) {
        return reading.calledAt[std::size_t(a)] < reading.calledAt[std::size_t(b)];
    });
    for (int n : newlyCalled) {
        game_.called.add(n);
    }
    // Said before the evaluation, which may send a claim: the call is heard before its cue.
    spoken_.noticePass(newlyCalled, reading.newGameBegan);

    const Colour marker = settings_.markerColour();
    for (int n = 1; n <= Board::kCells; ++n) {
        CardCell& cell = game_.board.cell(n);
        if (game_.called.contains(cell.number) && !cell.marked) {
            cell.mark(marker);
        }
    }

    checks_.checkCards(newlyCalled);
    showMarkedCounts();
    return true;
}

void AutoMark::showMarkedCounts() {
    for (int c = 1; c <= Board::kCards; ++c) {
        int marked = 0;
        for (int p = 1; p <= 25; ++p) {
            marked += game_.board.isMarked(Board::cellAt(c, p)) ? 1 : 0;
        }
        // Only the host's registration makes a card "Reg'd": a count on any other card would
        // tell the player the host has it.
        CardRegistration& registration = game_.board.card(c).registration;
        if (game_.board.isSelected(c) && registration.registered && marked != 0) {
            registration.markedCount = marked;
        }
    }
}
