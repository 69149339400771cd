// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"

#include <QString>
#include <array>

struct CardCell {
    QString caption;
    Colour background = kWhite;
    Colour foreground = kBlack;
};

struct CardHeader {
    QString caption;
    Colour background = kGrey;
    QString toolTip;
};

struct CardCheckBox {
    QString caption;
    bool checked = false;
};

// The eight cards as the player sees them: a cell is marked while its background is not white,
// a card is selected while its box is checked and registered while the box's caption does not
// begin with "Select". Every number here is 1-based, as on the board; accessors check it.
class Board {
public:
    static constexpr int kCards = 8;
    static constexpr int kCells = 200;
    static constexpr int kHeaders = 40;
    static constexpr int kColumns = 40;
    static constexpr int kFreeSpot = 13;

    CardCell& cell(int n) { return cells_.at(index(n)); }
    const CardCell& cell(int n) const { return cells_.at(index(n)); }
    CardHeader& header(int n) { return headers_.at(index(n)); }
    const CardHeader& header(int n) const { return headers_.at(index(n)); }
    // Background of the B header, the card's drag handle.
    Colour& bHeaderColour(int card) { return bHeaders_.at(index(card)); }
    Colour bHeaderColour(int card) const { return bHeaders_.at(index(card)); }
    CardCheckBox& checkBox(int card) { return checkBoxes_.at(index(card)); }
    const CardCheckBox& checkBox(int card) const { return checkBoxes_.at(index(card)); }

    static int cardOfCell(int cell) { return (cell + 24) / 25; }
    static int positionOfCell(int cell) { return (cell - 1) % 25 + 1; }
    static int cellAt(int card, int position) { return 25 * (card - 1) + position; }
    static bool isFreeSpot(int cell) { return positionOfCell(cell) == kFreeSpot; }
    static int cardOfHeader(int header) { return (header - 1) / 5 + 1; }

    bool isMarked(int n) const { return cell(n).background != kWhite; }
    bool isSelected(int card) const { return checkBox(card).checked; }
    bool isRegistered(int card) const { return !checkBox(card).caption.startsWith(u"Select"); }
    // A caption read as a number; the empty free spot, or any text without one, reads as 0.
    int cellValue(int n) const;

    // White background; a free spot takes the marker colour instead.
    void resetCell(int n, const QString& markerColour);

private:
    static std::size_t index(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

    std::array<CardCell, kCells> cells_{};
    std::array<CardHeader, kHeaders> headers_{};
    std::array<Colour, kCards> bHeaders_{};
    std::array<CardCheckBox, kCards> checkBoxes_{};
};

// The numeric value of a leading decimal number in text, after leading spaces; 0 without one.
int leadingNumber(const QString& text);
