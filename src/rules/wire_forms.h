// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/new_game_marker.h"
#include "rules/card.h"
#include "rules/games.h"

#include <optional>
#include <string>
#include <string_view>

// What card and host say to each other in the chat, letter for letter.

// The claims a player sends the host.
inline constexpr std::string_view kBingoClaim = "*** BINGO ***";
inline constexpr std::string_view kJackpotClaim = "*** JACKPOT ***";
// How the host's verdict on a claim opens: a good claim, and any claim turned down ("Sorry NAME,
// that BINGO is not good. ...").
inline constexpr std::string_view kBingoGoodAnswer = "BINGO is good!";
inline constexpr std::string_view kJackpotGoodAnswer = "JACKPOT is good!";
inline constexpr std::string_view kRefusalOpening = "Sorry ";

// How the host calls a number: "B - 7".
std::string callText(int number);
// A call as a chat window lays it out after the host's name and ": ": " B - 7 ". The closing space
// keeps a call of 1 from being found inside a call of 10 to 15.
std::string chatCallText(int number);

// A card's registration: "Bingo " and two digits a position, column by column, "99" for the
// free spot.
inline constexpr std::string_view kRegistrationPrefix = "Bingo ";
inline constexpr int kFreeSpotDigits = 99;
std::string registrationMessage(const Card& card);

// What reading a registration gave: a card, or the reason it is not one, in plain words.
struct CardReading {
    std::optional<Card> card;
    std::string problem;
};
// Reads "Bingo " and 50 digits. Each number must belong to its column and stand on the card once.
CardReading readRegistration(std::string_view message);

// The name of a jackpot pattern as the host announces it: "FOUR CORNERS", "INNER SQUARE".
std::string_view patternName(JackpotPattern pattern);
