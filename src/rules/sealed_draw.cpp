// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sealed_draw.h"

#include <openssl/evp.h>

#include <numeric>
#include <stdexcept>
#include <utility>

namespace {

// These four pieces both build sealText and revealText and are matched by readDrawSeal and
// readDrawReveal, so changing one changes what is written and what is read back alike.
constexpr std::string_view kDrawFor = "Draw for game ";
constexpr std::string_view kSealed = " sealed: SHA-256 ";
constexpr std::string_view kWasSeed = " was seed ";
constexpr std::string_view kCheckIt = "; anyone can check it with bingohost --verify";
// 32 bytes at two hex digits each.
constexpr std::size_t kHexDigits = 64;

// Writes the most significant byte first, so 4 becomes 00 00 00 04, the layout the commitment and
// the counter both use.
void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(char((value >> shift) & 0xFF));
    }
}

Sha256Digest sha256(const std::string& bytes) {
    Sha256Digest digest{};
    unsigned int size = 0;
    // The size check makes sure the one-shot digest filled exactly the 32 bytes of the array.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size()) {
        // Only a broken crypto library gets here; a host must not call numbers it cannot seal.
        throw std::runtime_error("SHA-256 is not available");
    }
    return digest;
}

// The bytes SHA-256(seed || G || 0), SHA-256(seed || G || 1), ... one after the other.
class ByteStream {
public:
    explicit ByteStream(std::string seedAndGame) : prefix_(std::move(seedAndGame)) {}

    // Hashes a new block only when the current one is used up. Because used_ starts at the block
    // size, the first call hashes counter 0, the 33rd call hashes counter 1, and so on.
    std::uint8_t next() {
        if (used_ == block_.size()) {
            std::string input = prefix_;
            appendBigEndian(input, counter_++);
            block_ = sha256(input);
            used_ = 0;
        }
        return block_[used_++];
    }

private:
    std::string prefix_;
    std::uint32_t counter_ = 0;
    Sha256Digest block_{};
    // Starting the block as full forces a hash on the first next().
    std::size_t used_ = block_.size();
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Strips spaces only, not tabs or line ends. Text made only of spaces gives an empty view.
std::string_view trimmedSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "Draw for game N" and what follows it, when the text begins so.
std::optional<std::pair<int, std::string_view>> gameAndRest(std::string_view text) {
    if (!text.starts_with(kDrawFor)) {
        return std::nullopt;
    }
    text.remove_prefix(kDrawFor.size());
    // With no space, find returns npos and min clamps the length to the whole text, so the number
    // runs to the end.
    const std::size_t digits = std::min(text.find(' '), text.size());
    const std::optional<int> game = gameFromText(text.substr(0, digits));
    if (!game) {
        return std::nullopt;
    }
    // The rest begins at the space after the number, or is empty.
    return std::pair{*game, text.substr(digits)};
}

} // namespace

SealedDraw::SealedDraw(const DrawSeed& seed, int game) : seed_(seed), game_(game) {
    std::string seedAndGame(seed.begin(), seed.end());
    appendBigEndian(seedAndGame, std::uint32_t(game));
    commitment_ = sha256(seedAndGame);

    // order_ starts as 1 to 75 before the shuffle.
    std::iota(order_.begin(), order_.end(), 1);
    ByteStream bytes(std::move(seedAndGame));
    // Stops after place 73, because place 74 could only swap with itself.
    for (std::size_t place = 0; place + 1 < order_.size(); ++place) {
        const unsigned left = unsigned(order_.size() - place);
        // At place 0, left is 75 and 256 % 75 is 31, so limit is 225. Bytes 225 to 255 are
        // skipped, and each remainder 0 to 74 then comes from exactly three byte values.
        const unsigned limit = 256 - 256 % left;
        unsigned byte = bytes.next();
        while (byte >= limit) {
            byte = bytes.next();
        }
        // A remainder of 0 swaps a place with itself, which leaves that number where it is.
        std::swap(order_[place], order_[place + byte % left]);
    }
}

std::string SealedDraw::sealText() const {
    return std::string(kDrawFor) + std::to_string(game_) + std::string(kSealed) +
           hexText(commitment_);
}

std::string SealedDraw::revealText() const {
    return std::string(kDrawFor) + std::to_string(game_) + std::string(kWasSeed) + hexText(seed_) +
           std::string(kCheckIt);
}

std::optional<DrawSeal> readDrawSeal(std::string_view text) {
    const auto read = gameAndRest(trimmedSpaces(text));
    // After the prefix, bytesFromHex demands exactly 64 hex digits, so any trailing text makes the
    // seal unreadable.
    if (!read || !read->second.starts_with(kSealed)) {
        return std::nullopt;
    }
    const auto commitment = bytesFromHex(read->second.substr(kSealed.size()));
    if (!commitment) {
        return std::nullopt;
    }
    return DrawSeal{read->first, *commitment};
}

std::optional<DrawReveal> readDrawReveal(std::string_view text) {
    const auto read = gameAndRest(trimmedSpaces(text));
    if (!read || !read->second.starts_with(kWasSeed)) {
        return std::nullopt;
    }
    const std::string_view rest = read->second.substr(kWasSeed.size());
    // The rest must be exactly 64 digits followed by the fixed closing sentence, with nothing else
    // after it.
    if (rest.size() != kHexDigits + kCheckIt.size() || !rest.ends_with(kCheckIt)) {
        return std::nullopt;
    }
    const auto seed = bytesFromHex(rest.substr(0, kHexDigits));
    if (!seed) {
        return std::nullopt;
    }
    return DrawReveal{read->first, *seed};
}

std::string hexText(const std::array<std::uint8_t, 32>& bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(kHexDigits);
    for (const std::uint8_t byte : bytes) {
        // Writes the high nibble first, so byte 0x3f becomes "3f".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

std::optional<std::array<std::uint8_t, 32>> bytesFromHex(std::string_view text) {
    std::array<std::uint8_t, 32> bytes{};
    // Checking the length first keeps every text[2 * i + 1] below 64.
    if (text.size() != kHexDigits) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = std::uint8_t(high * 16 + low);
    }
    return bytes;
}

std::optional<int> gameFromText(std::string_view text) {
    // Nine digits at most keep the value within int range: 999999999 is below 2^31 - 1. A leading
    // '0' rules out "0" and "07", so each game has one spelling. A sign fails the digit test
    // below.
    if (text.empty() || text.size() > 9 || text[0] == '0') {
        return std::nullopt;
    }
    int game = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        game = game * 10 + (c - '0');
    }
    return game;
}
