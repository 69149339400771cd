// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/wire_forms.h"

#include <algorithm>
#include <array>

namespace {
// A plain ASCII range test, which does not depend on the locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

CardReading refuse(std::string problem) {
    return CardReading{std::nullopt, std::move(problem)};
}
} // namespace

// A number's letter comes from letterOf, so 7 gives "B - 7".
std::string callText(int number) {
    return std::string(1, letterOf(number)) + " - " + std::to_string(number);
}

std::string chatCallText(int number) {
    return ' ' + callText(number) + ' ';
}

std::string registrationMessage(const Card& card) {
    std::string text(kRegistrationPrefix);
    for (int p = 1; p <= kCardPositions; ++p) {
        // The free spot is written as 99 whatever number the card holds there.
        const int value = p == kFreeSpotPosition ? kFreeSpotDigits : card.number(p);
        // Two digits per position, tens then units. The % 10 on the tens keeps the field at two
        // characters.
        text += static_cast<char>('0' + value / 10 % 10);
        text += static_cast<char>('0' + value % 10);
    }
    return text;
}

CardReading readRegistration(std::string_view message) {
    if (!message.starts_with(kRegistrationPrefix)) {
        return refuse("a card begins with \"Bingo \"");
    }
    const std::string_view digits = message.substr(kRegistrationPrefix.size());
    // 25 positions at two digits each means 50 characters.
    if (digits.size() != 2 * std::size_t(kCardPositions)) {
        return refuse("a card is \"Bingo \" and 50 digits, this one has " +
                      std::to_string(digits.size()) + " characters after \"Bingo \"");
    }
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) {
        return refuse("a card is \"Bingo \" and 50 digits, this one has other characters in it");
    }
    Card card;
    // Indexed by the two-digit value itself, so any value from 0 to 99 fits.
    std::array<bool, 100> seen{};
    for (int p = 1; p <= kCardPositions; ++p) {
        const std::size_t at = 2 * std::size_t(p - 1);
        const int value = (digits[at] - '0') * 10 + (digits[at + 1] - '0');
        // The free spot is checked before the column range, so its 99 is not refused as outside
        // the N column.
        if (p == kFreeSpotPosition) {
            if (value != kFreeSpotDigits) {
                return refuse("the middle of the N column is the free spot and must be 99");
            }
            continue;
        }
        const int column = columnOfPosition(p);
        // Column c spans (c - 1) * kNumbersPerColumn + 1 to c * kNumbersPerColumn, so column 1
        // starts at 1.
        const int lowest = (column - 1) * kNumbersPerColumn + 1;
        const int highest = column * kNumbersPerColumn;
        if (value < lowest || value > highest) {
            const std::string letter(1, columnLetter(column));
            return refuse(std::to_string(value) + " is not a number of the " + letter +
                          " column (" + letter + " is " + std::to_string(lowest) + " to " +
                          std::to_string(highest) + ")");
        }
        // Reached only after the range check, so a repeat is caught only for numbers that belong
        // to their column.
        if (seen[std::size_t(value)]) {
            return refuse(std::to_string(value) + " is on the card twice");
        }
        seen[std::size_t(value)] = true;
        card.setNumber(p, value);
    }
    // An empty problem goes with a successful reading.
    return CardReading{card, std::string()};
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
    // None, and any value outside the enumerators, read as "NONE".
    return "NONE";
}
