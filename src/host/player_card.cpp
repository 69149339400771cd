// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/player_card.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kColumnSpan = 15;

using CellList = std::vector<std::size_t>;

const std::array<CellList, 12>& allLines() {
    static const std::array<CellList, 12> lines = [] {
        std::array<CellList, 12> l;
        for (std::size_t i = 0; i < 5; ++i) {
            l[i] = {i, i + 5, i + 10, i + 15, i + 20};                      // row i
            l[5 + i] = {5 * i, 5 * i + 1, 5 * i + 2, 5 * i + 3, 5 * i + 4}; // column i
        }
        l[10] = {0, 6, 12, 18, 24};
        l[11] = {4, 8, 12, 16, 20};
        return l;
    }();
    return lines;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

CardReading refuse(std::string problem) {
    return CardReading{std::nullopt, std::move(problem)};
}

char columnLetter(int number) {
    // The number must be 1..75: for example, 46 gives (46 - 1) / 15 = 3, which is 'G'.
    return "BINGO"[(number - 1) / kColumnSpan];
}
} // namespace

CardReading PlayerCard::read(std::string_view message) {
    if (!message.starts_with(kMessagePrefix)) {
        return refuse("a card begins with \"Bingo \"");
    }
    const std::string_view digits = message.substr(kMessagePrefix.size());
    // Twenty-five cells at two digits each give 50 characters after the prefix.
    if (digits.size() != 2 * kCells) {
        return refuse("a card is \"Bingo \" and 50 digits, this one has " +
                      std::to_string(digits.size()) + " characters after \"Bingo \"");
    }
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) {
        return refuse("a card is \"Bingo \" and 50 digits, this one has other characters in it");
    }
    PlayerCard card;
    // Two digits read 0..99, so the table is sized 100. Only numbers that pass the column check
    // below are ever marked.
    std::array<bool, 100> seen{};
    for (std::size_t cell = 0; cell < kCells; ++cell) {
        // Each cell is exactly two digits, so "07" reads as 7.
        const int value = (digits[2 * cell] - '0') * 10 + (digits[2 * cell + 1] - '0');
        if (cell == kFreeSpot) {
            // The free spot's 99 is checked but not stored, so numbers_[12] stays 0.
            if (value != 99) {
                return refuse("the middle of the N column is the free spot and must be 99");
            }
            continue;
        }
        const int column = static_cast<int>(cell / 5);
        const char letter = "BINGO"[column];
        // Column c takes c*15+1 through (c+1)*15. For example, cell 7 lies in column 1 (I,
        // 16..30), so a 31 there is refused.
        if (value <= column * kColumnSpan || value > (column + 1) * kColumnSpan) {
            return refuse(std::to_string(value) + " is not a number of the " + letter +
                          " column (" + letter + " is " + std::to_string(column * kColumnSpan + 1) +
                          " to " + std::to_string((column + 1) * kColumnSpan) + ")");
        }
        if (seen[static_cast<std::size_t>(value)]) {
            return refuse(std::to_string(value) + " is on the card twice");
        }
        seen[static_cast<std::size_t>(value)] = true;
        card.numbers_[cell] = value;
    }
    // An empty problem goes with a card that was read.
    return CardReading{card, std::string()};
}

std::string PlayerCard::message() const {
    std::string text(kMessagePrefix);
    for (std::size_t cell = 0; cell < kCells; ++cell) {
        // The stored 0 of the free spot is written back as 99, so message() of a card that was
        // read gives the same text read took.
        const int value = cell == kFreeSpot ? 99 : numbers_[cell];
        text += static_cast<char>('0' + value / 10);
        text += static_cast<char>('0' + value % 10);
    }
    return text;
}

bool PlayerCard::covered(std::size_t cell, const CalledNumbers& called) const {
    // The free spot is always covered; any other cell is covered when the flag of its number is
    // set. Flag 0 stays unset, so a cell holding 0 is never covered.
    return cell == kFreeSpot || called[static_cast<std::size_t>(numbers_[cell])];
}

bool PlayerCard::hasLine(const CalledNumbers& called) const {
    const auto& lines = allLines();
    return std::any_of(lines.begin(), lines.end(), [&](const CellList& line) {
        return std::all_of(line.begin(), line.end(),
                           [&](std::size_t cell) { return covered(cell, called); });
    });
}

bool PlayerCard::hasPattern(JackpotPattern pattern, const CalledNumbers& called) const {
    const CellList& cells = patternCells(pattern);
    // None has no cells, and all_of over nothing would be true; the emptiness check keeps None
    // from ever matching.
    return !cells.empty() && std::all_of(cells.begin(), cells.end(),
                                         [&](std::size_t cell) { return covered(cell, called); });
}

std::string callText(int number) {
    // For example, 7 gives "B - 7" and 75 gives "O - 75".
    return std::string(1, columnLetter(number)) + " - " + std::to_string(number);
}

std::string_view patternName(JackpotPattern pattern) {
    switch (pattern) {
    case JackpotPattern::FourCorners:
        return "FOUR CORNERS";
    case JackpotPattern::InnerSquare:
        return "INNER SQUARE";
    case JackpotPattern::None:
        break;
    }
    // None, and any value outside the enum, reach here.
    return "NONE";
}

const std::vector<std::size_t>& patternCells(JackpotPattern pattern) {
    static const std::vector<std::size_t> fourCorners = {0, 4, 20, 24};
    static const std::vector<std::size_t> innerSquare = {
        6, 7, 8, 11, 13, 16, 17, 18}; // the ring around the free spot
    static const std::vector<std::size_t> none;
    switch (pattern) {
    case JackpotPattern::FourCorners:
        return fourCorners;
    case JackpotPattern::InnerSquare:
        return innerSquare;
    case JackpotPattern::None:
        break;
    }
    // Unknown values get the same empty list as None.
    return none;
}
