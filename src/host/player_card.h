// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The patterns that can win a game's jackpot.
enum class JackpotPattern { None, FourCorners, InnerSquare };

// Which numbers of a game have been called: flag n for number n (1..75); flag 0 stays unset.
using CalledNumbers = std::array<bool, 76>;

struct CardReading;

// A card as a player registered it: 25 numbers column by column (B top to bottom, then I, N, G,
// O), the free spot in the middle.
class PlayerCard {
public:
    static constexpr std::size_t kCells = 25;
    static constexpr std::size_t kFreeSpot = 12;
    static constexpr std::string_view kMessagePrefix = "Bingo ";

    // Reads "Bingo " and 50 digits, two a cell, "99" for the free spot. Each number must belong
    // to its column (B 1-15, I 16-30, N 31-45, G 46-60, O 61-75) and appear once.
    static CardReading read(std::string_view message);

    // The number in a cell (0..24, column by column); 0 for the free spot.
    int number(std::size_t cell) const { return numbers_.at(cell); }
    // The registration message that gives this card.
    std::string message() const;

    bool hasLine(const CalledNumbers& called) const;
    bool hasPattern(JackpotPattern pattern, const CalledNumbers& called) const;

    bool operator==(const PlayerCard&) const = default;

private:
    bool covered(std::size_t cell, const CalledNumbers& called) const;

    std::array<int, kCells> numbers_{};
};

// What reading a registration message gave: a card, or the reason it is not one.
struct CardReading {
    std::optional<PlayerCard> card;
    std::string problem;
};

// The call text of a number 1..75, "B - 7".
std::string callText(int number);
// The name of a jackpot pattern as the host announces it, "FOUR CORNERS".
std::string_view patternName(JackpotPattern pattern);
// The cells a jackpot pattern needs (0..24, column by column); none for None.
const std::vector<std::size_t>& patternCells(JackpotPattern pattern);
