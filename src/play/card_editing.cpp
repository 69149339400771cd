// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_editing.h"

#include "core/app_title.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "play/card_checks.h"
#include "play/game_state.h"
#include "play/settings.h"

#include <algorithm>
#include <utility>

const char* const CardEditing::kRegisteredCardMessage =
    "That card is marked 'Registered'.\rClick 'Options / Clear All Marks - New Game'\r"
    "clear the card before changing the numbers.";
const char* const CardEditing::kRegisteredCardsMessage =
    "One or both of the cards are marked 'Registered'.\rClick 'Options / Clear All Marks - New "
    "Game'\rclear the card before changing the numbers.";

void CardEditing::tickCard(int card, bool ticked) {
    game_.board.card(card).selected = ticked;
    checkBoxClicked(card);
}

void CardEditing::checkBoxClicked(int card) {
    random_.reseed(clock_.timeOfDay());
    Board& board = game_.board;
    const Colour colour = board.isSelected(card) ? board.selectColour : kGrey;
    board.bHeaderColour(card) = colour;
    for (int h = 5 * card - 4; h <= 5 * card; ++h) {
        board.headerColour(h) = colour;
    }
    // Card 1's placeholder and I header now look alike: the palette is gone from them.
    if (card == 1) {
        board.showsPalette = false;
    }
    ui_.focusHostBox();
}

void CardEditing::setSelected(int card, bool checked) {
    if (game_.board.isSelected(card) != checked) {
        tickCard(card, checked);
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
    CardCell& control = game_.board.cell(cell);
    if (control.marked) {
        control.unmark();
    } else {
        control.mark(settings_.markerColour());
    }
    // Marks on an unregistered card are only counted at the next evaluation started elsewhere.
    if (game_.board.isRegistered(Board::cardOfCell(cell))) {
        checks_.checkCards({});
    }
}

void CardEditing::renumber(int cell) {
    if (game_.board.isRegistered(Board::cardOfCell(cell))) {
        ui_.showMessage(QString::fromLatin1(kRegisteredCardMessage), kAppTitle);
        return;
    }
    if (Board::isFreeSpot(cell)) {
        return;
    }
    const int y = game_.board.cellValue(cell);
    const int first = std::max(1, cell - 5);
    const int last = std::min(Board::kCells, cell + 5);
    auto shownNearby = [&](int v) {
        for (int n = first; n <= last; ++n) {
            if (n != cell && game_.board.cellValue(n) == v) {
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
    game_.board.cell(cell).number = v;
}

void CardEditing::startDrag(int card) {
    dragFromCard_ = card;
}

void CardEditing::dropOnCell(int cell) {
    const int from = dragFromCard_;
    if (from < 1 || from > Board::kCards) {
        return; // no drag was started
    }
    const int to = Board::cardOfCell(cell);
    Board& board = game_.board;
    const bool eitherRegistered = board.isRegistered(from) || board.isRegistered(to);
    if (to != from && !eitherRegistered) {
        for (int p = 1; p <= 25; ++p) {
            std::swap(board.cell(Board::cellAt(from, p)).number,
                      board.cell(Board::cellAt(to, p)).number);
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
