#include "auto_mark.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "chatlink/transcript.h"
#include "core/text.h"
#include "core/user_interface.h"
#include "core/waits.h"
#include "evaluation/game_rules.h"

#include <algorithm>

namespace {
const QString kStart = QStringLiteral("Start Auto Mark");
const QString kStop = QStringLiteral("Stop Auto Mark");

} // namespace

void AutoMark::Auto_Mark_Click() {
    ui_.focusHost();
    model_.Auto_Mark = model_.Auto_Mark == kStart ? kStop : kStart;
    if (model_.Auto_Mark == kStop) {
        run();
    }
}

void AutoMark::run() {
    // The caption is the only stop signal: a click, Exit or a new game nested inside the pause
    // changes it, and the loop notices at the start of the next pass.
    while (model_.Auto_Mark == kStop) {
        if (!pass()) {
            break;
        }
        WaitInterval();
    }
    model_.Auto_Mark = kStart;
}

bool AutoMark::pass() {
    // Run during a flash or a preview, the pass must see the board's own colours.
    model_.colourShows.endAll(model_.board);
    if (isBlank(model_.Host)) {
        transcript_.FindHost();
        if (isBlank(model_.Host)) {
            return false;
        }
    }
    link_.getAllText();
    model_.ChatText = Transcript::newGameCut(model_.ChatText);
    Transcript::recogniseCalls(model_.ChatText, model_.Host, model_.calledFlags());

    const Colour marker = model_.markerColour();
    for (int n = 1; n <= Board::kCells; ++n) {
        CellControl& cell = model_.board.Card_Value(n);
        const int number = model_.board.cellValue(n);
        // Only 1..75 can be called; the flags are not indexed with anything else.
        if (number >= 1 && number <= 75 && model_.Called(number) && cell.background == kWhite) {
            cell.background = marker;
        }
    }

    rules_.CheckCards();
    ShowMarkedCounts();
    ShowCalledCount();
    return true;
}

void AutoMark::ShowMarkedCounts() {
    for (int c = 1; c <= Board::kCards; ++c) {
        int marked = 0;
        for (int p = 1; p <= 25; ++p) {
            marked += model_.board.isMarked(Board::cellAt(c, p)) ? 1 : 0;
        }
        if (model_.board.isSelected(c) && marked != 0) {
            model_.board.Card_Select(c).caption =
                QStringLiteral("# %1 Reg'd %2").arg(c).arg(marked);
        }
    }
}

void AutoMark::ShowCalledCount() {
    int called = 0;
    for (int n = 1; n <= 75; ++n) {
        called += model_.Called(n) ? 1 : 0;
    }
    model_.Num_Called = QStringLiteral("Called: %1 Left: %2").arg(called).arg(75 - called);
}

void AutoMark::WaitInterval() {
    // The interval is read at every wake-up so that a new choice in the menu applies at once.
    waits_.waitFromRoundedStart([this] { return model_.MarkInterval / 10.0; });
}
