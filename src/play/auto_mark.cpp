#include "auto_mark.h"

#include "chatlink/chat_link.h"
#include "chatlink/chat_state.h"
#include "chatlink/host_answers.h"
#include "chatlink/transcript.h"
#include "core/user_interface.h"
#include "core/waits.h"
#include "play/card_checks.h"
#include "play/game_state.h"
#include "play/settings.h"

#include <algorithm>

const QString AutoMark::kNewGameNotice =
    QStringLiteral("The host started a new game: the marks of the last game were cleared.");

void AutoMark::toggleAutoMark() {
    ui_.focusHostBox();
    if (game_.autoMark == AutoMarkState::Running) {
        askToStop();
        return;
    }
    game_.autoMark = AutoMarkState::Running;
    run();
}

void AutoMark::askToStop() {
    if (game_.autoMark == AutoMarkState::Running) {
        game_.autoMark = AutoMarkState::Stopping;
    }
}

void AutoMark::run() {
    // A click, Exit or a new game nested inside the pause asks the cycle to stop, and the loop
    // notices at the start of the next pass.
    while (game_.autoMark == AutoMarkState::Running) {
        if (!pass()) {
            break;
        }
        waitInterval();
    }
    game_.autoMark = AutoMarkState::Stopped;
}

bool AutoMark::pass() {
    if (!transcript_.hostKnown()) {
        return false;
    }
    link_.getAllText();
    // Before the cut: the host may answer a claim and open the next game within one pause.
    answers_.notice(chat_.chatText.bytes());
    const ChatReader::Reading reading = transcript_.readCalls();
    if (reading.newGameBegan) {
        // The last game's marks and calls must not claim anything in this one; the player is
        // told, and the cycle goes on.
        game_.clearGame(settings_.markerColour());
        ui_.showNotice(kNewGameNotice);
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
        if (game_.board.isSelected(c) && marked != 0) {
            game_.board.card(c).registration = {true, marked};
        }
    }
}

void AutoMark::waitInterval() {
    // The interval is read at every wake-up so that a new choice in the menu applies at once.
    waits_.waitFromRoundedStart([this] { return settings_.markInterval / 10.0; });
}
