// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_editing.h"

#include "board/model.h"
#include "core/app_title.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "play/card_checks.h"

#include <algorithm>
#include <utility>

const char* const CardEditing::kRegisteredCardMessage =
    "That card is marked 'Registered'.\rClick 'Options / Clear All Marks - New Game'\r"
    "clear the card before changing the numbers.";
const char* const CardEditing::kRegisteredCardsMessage =
    "One or both of the cards are marked 'Registered'.\rClick 'Options / Clear All Marks - New "
    "Game'\rclear the card before changing the numbers.";

void CardEditing::checkBoxClicked(int card) {
    random_.reseed(clock_.timeOfDay());
    const Colour colour = model_.board.isSelected(card) ? model_.selectedHeaderColour : kGrey;
    model_.board.bHeaderColour(card) = colour;
    for (int h = 5 * card - 4; h <= 5 * card; ++h) {
        model_.board.header(h).background = colour;
    }
    ui_.focusHostBox();
}

void CardEditing::setSelected(int card, bool checked) {
    if (model_.board.checkBox(card).checked != checked) {
        model_.board.checkBox(card).checked = checked;
        checkBoxClicked(card);
    }
}

namespace {
// The range of fifteen a number belongs to: 0 for B (1..15) up to 4 for O (61..75). Rounded down,
// so that a caption reading as 0 still wraps within a range of its own.
int rangeOf(int value) {
    const int d = value - 1;
    return d >= 0 ? d / 15 : -((-d + 14) / 15);
}

// One step up, wrapping from the top of the range of y back to its bottom.
int nextInRangeOf(int value, int y) {
    ++value;
    if (rangeOf(value) != rangeOf(y)) {
        value -= 15;
    }
    return value;
}
} // namespace

void CardEditing::pressCell(int cell, MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        toggleMark(cell);
        break;
    case MouseButton::Right:
        renumber(cell);
        break;
    case MouseButton::Other:
        break;
    }
}

void CardEditing::toggleMark(int cell) {
    CardCell& control = model_.board.cell(cell);
    control.background = control.background == kWhite ? model_.markerColour() : kWhite;
    // Marks on an unregistered card are only counted at the next evaluation started elsewhere.
    if (model_.board.isRegistered(Board::cardOfCell(cell))) {
        checks_.checkCards({});
    }
}

void CardEditing::renumber(int cell) {
    if (model_.board.isRegistered(Board::cardOfCell(cell))) {
        ui_.showMessage(QString::fromLatin1(kRegisteredCardMessage), kAppTitle);
        return;
    }
    if (Board::isFreeSpot(cell)) {
        return;
    }
    const int y = model_.board.cellValue(cell);
    const int first = std::max(1, cell - 5);
    const int last = std::min(Board::kCells, cell + 5);
    auto shownNearby = [&](int v) {
        for (int n = first; n <= last; ++n) {
            if (n != cell && model_.board.cellValue(n) == v) {
                return true;
            }
        }
        return false;
    };
    // Ends within fifteen steps: at most ten other cells can block a number of the range.
    int v = nextInRangeOf(y, y);
    while (shownNearby(v)) {
        v = nextInRangeOf(v, y);
    }
    model_.board.cell(cell).caption = QString::number(v);
}

void CardEditing::startDrag(int card) {
    model_.dragFromCard = card;
    model_.dragToCard = card;
}

void CardEditing::dropOnCell(int cell) {
    const int from = model_.dragFromCard;
    if (from < 1 || from > Board::kCards) {
        return; // no drag was started
    }
    const int to = (cell - 1) / 25 + 1;
    model_.dragToCard = to;
    Board& board = model_.board;
    const bool eitherRegistered = board.isRegistered(from) || board.isRegistered(to);
    if (to != from && !eitherRegistered) {
        for (int p = 1; p <= 25; ++p) {
            std::swap(board.cell(Board::cellAt(from, p)).caption,
                      board.cell(Board::cellAt(to, p)).caption);
        }
        const bool fromChecked = board.isSelected(from);
        const bool toChecked = board.isSelected(to);
        setSelected(from, toChecked);
        setSelected(to, fromChecked);
    }
    if (eitherRegistered) {
        ui_.showMessage(QString::fromLatin1(kRegisteredCardsMessage), kAppTitle);
    }
}
