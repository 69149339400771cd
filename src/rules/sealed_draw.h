// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 256 secret bits that decide the order of one game's calls.
using DrawSeed = std::array<std::uint8_t, 32>;
using Sha256Digest = std::array<std::uint8_t, 32>;
// The 75 numbers in the order they are called.
using DrawOrder = std::array<int, 75>;

// A game's draw that anyone can check: the host publishes the commitment before the game and the
// seed after it, and the seed gives both the commitment and the order of the calls. With G the
// game number as 4 bytes big-endian:
//   commitment = SHA-256(seed || G)
//   order: the numbers 1..75 shuffled by Fisher-Yates from the front; the swap partner of place
//          i (0..73) is i + b mod (75 - i), b the next byte of SHA-256(seed || G || 0) ||
//          SHA-256(seed || G || 1) || ... (counter 4 bytes big-endian) that is below
//          256 - 256 mod (75 - i); bytes at or above that are skipped, so every order is
//          equally likely.
// docs/fair-draws.md has the same with test vectors.
class SealedDraw {
public:
    // game is at least 1.
    SealedDraw(const DrawSeed& seed, int game);

    const DrawSeed& seed() const { return seed_; }
    int game() const { return game_; }
    const Sha256Digest& commitment() const { return commitment_; }
    const DrawOrder& order() const { return order_; }

    // What the host says in the channel as a game opens, and as it ends:
    //   "Draw for game 4 sealed: SHA-256 3f9a..."
    //   "Draw for game 4 was seed 8c1e...; anyone can check it with bingohost --verify"
    std::string sealText() const;
    std::string revealText() const;

private:
    DrawSeed seed_;
    int game_;
    Sha256Digest commitment_;
    DrawOrder order_{};
};

// A seal or a reveal read back from a line of the chat, spaces around it ignored. Hex digits
// may be in either case.
struct DrawSeal {
    int game = 0;
    Sha256Digest commitment{};
};
struct DrawReveal {
    int game = 0;
    DrawSeed seed{};
};
std::optional<DrawSeal> readDrawSeal(std::string_view text);
std::optional<DrawReveal> readDrawReveal(std::string_view text);

// 64 hex digits, lower case.
std::string hexText(const std::array<std::uint8_t, 32>& bytes);
// 32 bytes from exactly 64 hex digits, or nothing.
std::optional<std::array<std::uint8_t, 32>> bytesFromHex(std::string_view text);
// A game number as written in the texts: decimal, 1 to 999999999, no sign or leading zero.
std::optional<int> gameFromText(std::string_view text);
