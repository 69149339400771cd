// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a session of the host: settings, then private and channel messages from any nicks,
// renames, newcomers, moves and time steps, forwards and backwards. Whatever comes, no line the
// host says holds CR, LF or NUL; every verdict on a claim agrees with a line check of this file's
// own on the player's cards and the calls; the calls of a game are distinct numbers 1..75; and no
// player holds more than eight cards for a game.
#include "fuzz_support.h"

#include "host/host_engine.h"
#include "rules/card.h"
#include "rules/wire_forms.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    int next() { return at_ < size_ ? data_[at_++] : 0; }
    // 0..n-1
    int below(int n) { return next() % n; }
    std::string text(size_t most) {
        const size_t length =
            std::min<size_t>(size_t(next()) % (most + 1), size_ - std::min(at_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Said {
    bool toPlayer = false;
    std::string player;
    std::string text;
};

class Recorder final : public HostOutput {
public:
    void sayInChannel(const std::string& text) override { keep({false, {}, text}); }
    void sayToPlayer(const std::string& player, const std::string& text) override {
        keep({true, player, text});
    }
    void sayCall(int number, const std::string& text) override {
        FUZZ_CHECK(number >= 1 && number <= kHighestNumber);
        FUZZ_CHECK(text == callText(number));
        keep({false, {}, text});
    }
    std::vector<Said> said;

private:
    void keep(Said line) {
        FUZZ_CHECK(line.text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        said.push_back(std::move(line));
    }
};

// The check of this file, apart from the rules' own: a card's covered positions, its lines and
// the two jackpot patterns.
using Calls = std::array<bool, kHighestNumber + 1>;

Calls callsOf(const std::vector<int>& numbers) {
    Calls calls{};
    for (const int number : numbers) {
        FUZZ_CHECK(number >= 1 && number <= kHighestNumber);
        FUZZ_CHECK(!calls[size_t(number)]);
        calls[size_t(number)] = true;
    }
    return calls;
}

bool covered(const Card& card, int position, const Calls& calls) {
    const int number = card.number(position);
    return position == kFreeSpotPosition ||
           (number >= 1 && number <= kHighestNumber && calls[size_t(number)]);
}

bool hasLine(const Card& card, const Calls& calls) {
    const auto all = [&](auto positionOf) {
        for (int i = 1; i <= 5; ++i) {
            if (!covered(card, positionOf(i), calls)) {
                return false;
            }
        }
        return true;
    };
    for (int k = 1; k <= 5; ++k) {
        if (all([&](int i) { return 5 * (k - 1) + i; }) ||
            all([&](int i) { return 5 * (i - 1) + k; })) {
            return true;
        }
    }
    return all([](int i) { return 6 * i - 5; }) || all([](int i) { return 4 * i + 1; });
}

bool showsJackpot(const Card& card, const Calls& calls, JackpotPattern pattern) {
    static const std::vector<int> corners = {1, 5, 21, 25};
    static const std::vector<int> innerSquare = {7, 8, 9, 12, 14, 17, 18, 19};
    const std::vector<int>& positions =
        pattern == JackpotPattern::FourCorners ? corners : innerSquare;
    return std::all_of(positions.begin(), positions.end(),
                       [&](int p) { return covered(card, p, calls); });
}

// A card that the host takes: five different numbers of its own fifteen in every column.
std::string registration(Bytes& bytes) {
    std::string message = "Bingo ";
    for (int column = 0; column < 5; ++column) {
        std::vector<int> numbers(15);
        for (int i = 0; i < 15; ++i) {
            numbers[size_t(i)] = 15 * column + i + 1;
        }
        for (int row = 0; row < 5; ++row) {
            std::swap(numbers[size_t(row)], numbers[size_t(row + bytes.below(15 - row))]);
            const int number = column == 2 && row == 2 ? 99 : numbers[size_t(row)];
            message += char('0' + number / 10);
            message += char('0' + number % 10);
        }
    }
    return message;
}

// The number that follows `after` in a verdict, or 0. The nick may hold the same words, so the
// BINGO verdict, which names the player first, is read from its last one and the JACKPOT verdict
// from its first.
int cardNamed(const std::string& text, const std::string& after, bool last) {
    const size_t at = last ? text.rfind(after) : text.find(after);
    if (at == std::string::npos) {
        return 0;
    }
    return std::atoi(text.c_str() + at + after.size());
}

// A nick as a line can hold it.
std::string spoken(std::string name) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes bytes(data, size);
    HostSettings settings;
    settings.hostName = "Nell";
    // A pace of nothing makes a thousand moves at every step; the engine bounds that, and a
    // fuzzer that waited for it would try little else.
    settings.pace = std::chrono::milliseconds(1000 + bytes.below(3) * 2000);
    settings.registrationWait = std::chrono::milliseconds(bytes.below(4) * 5000);
    if (bytes.below(2)) {
        settings.startAfterFirstCard = std::chrono::milliseconds(bytes.below(3) * 3000);
    }
    settings.pauseBetweenGames = std::chrono::milliseconds(bytes.below(3) * 4000);
    settings.jackpot = JackpotChoice(bytes.below(4));
    settings.games = bytes.below(4);
    settings.messageBurst = bytes.below(14);
    settings.messageRefill = std::chrono::milliseconds(bytes.below(3) * 500);
    SeededRandomSource random(uint32_t(bytes.next()));
    Recorder output;
    HostTime now{bytes.below(2) ? 0 : 1'000'000'000};
    HostEngine host(settings, output, random, now);

    std::vector<std::string> nicks = {"Ann", "Bob", "Cy", "You", "ann", "Nell"};
    const auto nick = [&]() -> std::string {
        const int which = bytes.below(int(nicks.size()) + 1);
        if (which < int(nicks.size())) {
            return nicks[size_t(which)];
        }
        std::string made = bytes.text(12);
        if (nicks.size() < 64) {
            nicks.push_back(made);
        }
        return made;
    };

    for (int step = 0; step < 400 && !bytes.empty(); ++step) {
        host.advanceTo(now);
        const size_t before = output.said.size();
        const Calls calls = callsOf(host.calls());
        switch (bytes.below(12)) {
        case 0:
        case 1: { // time passes, or seems to run back
            const int amount = bytes.next() * 250;
            now += std::chrono::milliseconds(bytes.below(4) == 0 ? -amount : amount);
            break;
        }
        case 2:
            host.makeNextMove();
            now = std::max(now, host.now());
            break;
        case 3: {
            const std::string player = nick();
            host.receivePrivate(now, player, registration(bytes));
            break;
        }
        case 4: {
            std::string card = registration(bytes);
            card[size_t(bytes.below(int(card.size())))] = char(bytes.next());
            host.receivePrivate(now, nick(), card);
            break;
        }
        case 5:
        case 6: { // a claim, judged against the cards and calls as they stand
            const std::string player = nick();
            const bool bingo = bytes.below(3) != 0;
            const std::vector<Card> cards = host.cardsOf(player);
            const JackpotPattern pattern = host.jackpot();
            const std::string blanks(size_t(bytes.below(3)), ' ');
            host.receivePrivate(now, player,
                                blanks + std::string(bingo ? kBingoClaim : kJackpotClaim) + blanks);
            const std::string refused = "Sorry " + spoken(player) + ", that ";
            for (size_t i = before; i < output.said.size(); ++i) {
                const std::string& text = output.said[i].text;
                if (bingo && text.starts_with("BINGO is good! ")) {
                    const int card = cardNamed(text, " with card ", true);
                    FUZZ_CHECK(card >= 1 && card <= int(cards.size()));
                    FUZZ_CHECK(hasLine(cards[size_t(card - 1)], calls));
                } else if (bingo && text.starts_with(refused + "BINGO is not good")) {
                    for (const Card& c : cards) {
                        FUZZ_CHECK(!hasLine(c, calls));
                    }
                } else if (!bingo && text.starts_with("JACKPOT is good! ")) {
                    const int card = cardNamed(text, " on card ", false);
                    FUZZ_CHECK(card >= 1 && card <= int(cards.size()));
                    FUZZ_CHECK(showsJackpot(cards[size_t(card - 1)], calls, pattern));
                } else if (!bingo && text.starts_with(refused + "JACKPOT is not good")) {
                    for (const Card& c : cards) {
                        FUZZ_CHECK(!showsJackpot(c, calls, pattern));
                    }
                }
            }
            break;
        }
        case 7:
            host.receivePrivate(now, nick(), bytes.text(80));
            break;
        case 8:
            host.receiveInChannel(now, nick(),
                                  bytes.below(2) ? std::string(HostEngine::kScoresCommand)
                                                 : bytes.text(40));
            break;
        case 9:
            host.greetNewcomer(now);
            break;
        case 10: {
            const std::string from = nick();
            host.renamePlayer(from, nick());
            break;
        }
        default:
            if (bytes.below(16) == 0) {
                host.finish();
            } else {
                now += settings.pace * bytes.below(8);
            }
        }
        callsOf(host.calls());
        for (const std::string& player : nicks) {
            FUZZ_CHECK(host.cardsOf(player).size() <= size_t(HostEngine::kMaxCardsPerPlayer));
            FUZZ_CHECK(host.nextGameCardsOf(player).size() <=
                       size_t(HostEngine::kMaxCardsPerPlayer));
        }
        output.said.erase(output.said.begin(), output.said.begin() + std::ptrdiff_t(before));
    }
    return 0;
}
