// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour.h"
#include "rules/lines.h"

#include <array>

struct CardCell {
    int number = 0; // 1..75; 0 on the free spot, which shows no number
    bool marked = false;
    // The colour the mark was painted in: the marker colour, the line colour or the jackpot's
    // cyan, as it was when painted; a mark keeps it until something paints it again.
    Colour paint = kWhite;

    void mark(Colour colour) {
        marked = true;
        paint = colour;
    }
    void unmark() { marked = false; }
    // The cell's own colour: its mark's, white while unmarked.
    Colour colour() const { return marked ? paint : kWhite; }
};

// Whether the host has the card, and how many of its cells the last pass of auto mark counted as
// marked; none until a pass counts them.
struct CardRegistration {
    bool registered = false;
    int markedCount = 0;

    bool operator==(const CardRegistration&) const = default;
};

struct CardState {
    bool selected = false;
    CardRegistration registration;
    LineCounts lines; // the complete lines the last evaluation found
};

// The eight cards: their numbers, marks, selection, registration and lines, and the colours of
// their headers. Every number here is 1-based, as on the board; accessors check it.
class Board {
public:
    static constexpr int kCards = 8;
    static constexpr int kCells = 200;
    static constexpr int kHeaders = 40;
    static constexpr int kColumns = 40;
    static constexpr int kFreeSpot = 13;

    CardCell& cell(int n) { return cells_.at(index(n)); }
    const CardCell& cell(int n) const { return cells_.at(index(n)); }
    CardState& card(int c) { return cards_.at(index(c)); }
    const CardState& card(int c) const { return cards_.at(index(c)); }
    // Background of header h: the I, N, G and O headers, and each card's hidden placeholder.
    Colour& headerColour(int h) { return headers_.at(index(h)); }
    Colour headerColour(int h) const { return headers_.at(index(h)); }
    // Background of the B header, the card's drag handle.
    Colour& bHeaderColour(int card) { return bHeaders_.at(index(card)); }
    Colour bHeaderColour(int card) const { return bHeaders_.at(index(card)); }

    static int cardOfCell(int cell) { return (cell + 24) / 25; }
    static int positionOfCell(int cell) { return (cell - 1) % 25 + 1; }
    static int cellAt(int card, int position) { return 25 * (card - 1) + position; }
    static bool isFreeSpot(int cell) { return positionOfCell(cell) == kFreeSpot; }
    static int cardOfHeader(int header) { return (header - 1) / 5 + 1; }

    bool isMarked(int n) const { return cell(n).marked; }
    bool isSelected(int c) const { return card(c).selected; }
    bool isRegistered(int c) const { return card(c).registration.registered; }
    int cellValue(int n) const { return cell(n).number; }

    // Unmarked; a free spot is marked in the marker colour instead.
    void resetCell(int n, Colour marker);
    // The marks painted in one colour take another, whatever painted them: a new marker colour
    // re-tints every mark shown in the old one.
    void repaintMarks(Colour from, Colour to);

    // The header colour of selected cards, drawn at random from kSelectColours.
    Colour selectColour = kGrey;
    // The headers show the palette to pick the marker and line colours from.
    bool showsPalette = false;

private:
    static std::size_t index(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

    std::array<CardCell, kCells> cells_{};
    std::array<CardState, kCards> cards_{};
    std::array<Colour, kHeaders> headers_{};
    std::array<Colour, kCards> bHeaders_{};
};
