// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// Positions on a card run column by column: position p (1..25) stands in column (p - 1) / 5 + 1
// (1 for B up to 5 for O) and row (p - 1) % 5 + 1 (1 at the top). Numbers run from 1 to 75, fifteen
// to a column: B 1..15, I 16..30, N 31..45, G 46..60, O 61..75.
inline constexpr int kCardPositions = 25;
inline constexpr int kFreeSpotPosition = 13;
inline constexpr int kHighestNumber = 75;
inline constexpr int kNumbersPerColumn = 15;

// A set of positions of a card as bits: position p is bit p - 1.
using CardPositions = std::uint32_t;

constexpr CardPositions positionBit(int position) {
    return CardPositions(1) << (position - 1);
}

inline constexpr CardPositions kEveryPosition = (CardPositions(1) << kCardPositions) - 1;

constexpr int columnOfPosition(int position) {
    return (position - 1) / 5 + 1;
}
constexpr int rowOfPosition(int position) {
    return (position - 1) % 5 + 1;
}
constexpr int positionAt(int column, int row) {
    return 5 * (column - 1) + row;
}

// The letter over a column (1..5): "B" to "O".
constexpr char columnLetter(int column) {
    return "BINGO"[column - 1];
}
// The column (1..5) a number (1..75) belongs to.
constexpr int columnOfNumber(int number) {
    return (number - 1) / kNumbersPerColumn + 1;
}
// The letter a number is called with: B for 1..15 up to O for 61..75.
constexpr char letterOf(int number) {
    return columnLetter(columnOfNumber(number));
}

// Which numbers have been called: flag n for number n (1..75); flag 0 is never set, so the free
// spot's 0 never reads as called.
using CalledFlags = std::array<bool, kHighestNumber + 1>;

// The 25 numbers of a card by position, 0 at the free spot.
class Card {
public:
    // 0 for a position outside 1..25.
    int number(int position) const;
    void setNumber(int position, int number);
    // The positions whose number has been called, and the free spot.
    CardPositions coveredBy(const CalledFlags& called) const;

    bool operator==(const Card&) const = default;

private:
    std::array<int, kCardPositions> numbers_{};
};
