// SPDX-License-Identifier: GPL-3.0-or-later
#include "auto_mark.h"

#include "board/model.h"
#include "chatlink/host_answers.h"
#include "chatlink/transcript.h"
#include "core/chat.h"
#include "core/user_interface.h"
#include "core/waits.h"
#include "play/card_checks.h"
#include "play/spoken_calls.h"

#include <algorithm>

namespace {
const QString kStart = QStringLiteral("Start Auto Mark");
const QString kStop = QStringLiteral("Stop Auto Mark");

} // namespace

const QString AutoMark::kNewGameNotice =
    QStringLiteral("The host started a new game: the marks of the last game were cleared.");

void AutoMark::toggleAutoMark() {
    ui_.focusHostBox();
    model_.autoMarkCaption = model_.autoMarkCaption == kStart ? kStop : kStart;
    if (model_.autoMarkCaption == kStop) {
        run();
    }
}

void AutoMark::run() {
    // The caption is the only stop signal: a click, Exit or a new game nested inside the pause
    // changes it, and the loop notices at the start of the next pass.
    while (model_.autoMarkCaption == kStop) {
        if (!pass()) {
            break;
        }
        waitInterval();
    }
    model_.autoMarkCaption = kStart;
}

bool AutoMark::pass() {
    // Run during a flash or a preview, the pass must see the board's own colours.
    model_.colourShows.endAll(model_.board);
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
        model_.clearGame();
        ui_.showNotice(kNewGameNotice);
    }
    // The numbers called since the last pass, in the order the chat has them; those read at an
    // earlier pass (no place in this reading) come first.
    QList<int> newlyCalled;
    for (int n = 1; n <= 75; ++n) {
        if (reading.called[std::size_t(n)] && !model_.called(n)) {
            model_.called(n) = true;
            newlyCalled << n;
        }
    }
    std::stable_sort(newlyCalled.begin(), newlyCalled.end(), [&](int a, int b) {
        return reading.calledAt[std::size_t(a)] < reading.calledAt[std::size_t(b)];
    });
    model_.callOrder += newlyCalled;
    // Said before the evaluation, which may claim and wait: the voice never lags the marks.
    spoken_.noticePass(newlyCalled, reading.newGameBegan);

    const Colour marker = model_.markerColour();
    for (int n = 1; n <= Board::kCells; ++n) {
        CardCell& cell = model_.board.cell(n);
        const int number = model_.board.cellValue(n);
        // Only 1..75 can be called; the flags are not indexed with anything else.
        if (number >= 1 && number <= 75 && model_.called(number) && cell.background == kWhite) {
            cell.background = marker;
        }
    }

    checks_.checkCards(newlyCalled);
    showMarkedCounts();
    showCalledCount();
    return true;
}

void AutoMark::showMarkedCounts() {
    for (int c = 1; c <= Board::kCards; ++c) {
        int marked = 0;
        for (int p = 1; p <= 25; ++p) {
            marked += model_.board.isMarked(Board::cellAt(c, p)) ? 1 : 0;
        }
        if (model_.board.isSelected(c) && marked != 0) {
            model_.board.checkBox(c).caption = QStringLiteral("# %1 Reg'd %2").arg(c).arg(marked);
        }
    }
}

void AutoMark::showCalledCount() {
    int called = 0;
    for (int n = 1; n <= 75; ++n) {
        called += model_.called(n) ? 1 : 0;
    }
    model_.calledCountCaption = QStringLiteral("Called: %1 Left: %2").arg(called).arg(75 - called);
}

void AutoMark::waitInterval() {
    // The interval is read at every wake-up so that a new choice in the menu applies at once.
    waits_.waitFromRoundedStart([this] { return model_.markInterval / 10.0; });
}
