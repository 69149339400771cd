// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A generated chat for benchmarks: about 10 MB in about 100,000 lines of players talking, with
// the host's greeting and "STARTING NEW GAME" at the top and the host's calls of all 75 numbers
// scattered through the rest, in a random order. Lines end with CR LF, as the bridge sends them.

#include <QString>
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// Pairs the chat bytes with the host's name, which begins every greeting and call line in those
// bytes.
struct GeneratedChat {
    std::string bytes; // as the bridge delivers it, code page 1252
    QString host;
};

inline std::string generateChatBytes(const std::string& host, std::size_t lineCount = 100'000,
                                     std::size_t lineBytes = 100, unsigned seed = 1) {
    // Two entries carry bytes above 0x7F, which are non-ASCII in code page 1252. Entries such as
    // "G - 5", "O" and "B" look like pieces of a call, so players' lines hold text close to a
    // call's shape.
    static const std::array<const char*, 40> words = {"hello",
                                                      "the",
                                                      "game",
                                                      "is",
                                                      "fun",
                                                      "bingo",
                                                      "card",
                                                      "nice",
                                                      "anyone",
                                                      "lol",
                                                      "yes",
                                                      "no",
                                                      "what",
                                                      "good",
                                                      "luck",
                                                      "every",
                                                      "dance",
                                                      "party",
                                                      "music",
                                                      "hi",
                                                      "caf\xE9",
                                                      "need",
                                                      "one",
                                                      "more",
                                                      "number",
                                                      "close",
                                                      "almost",
                                                      "brb",
                                                      "back",
                                                      "win",
                                                      "G - 5",
                                                      "O",
                                                      "wow",
                                                      "line",
                                                      "corner",
                                                      "jackpot",
                                                      "tonight",
                                                      "thanks",
                                                      "\xFC"
                                                      "ber",
                                                      "B"};
    // A fixed seed fixes every draw below, so the same arguments on one standard library give the
    // same chat.
    std::mt19937 random(seed);
    std::vector<std::size_t> callLines(75);
    std::vector<int> numbers(75);
    std::iota(numbers.begin(), numbers.end(), 1);
    // The shuffled numbers give the calling order: numbers[k] is called on callLines[k].
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (std::size_t& line : callLines) {
        // Each call line falls in [2, lineCount - 1], after the two opening lines.
        line = 2 + random() % (lineCount - 2);
    }
    // Sorting lets the loop below walk the call lines with the single index nextCall.
    std::sort(callLines.begin(), callLines.end());

    std::string chat;
    // Each player line can run past lineBytes by up to one word and its space. The extra 8 bytes
    // per line leave room for that.
    chat.reserve(lineCount * (lineBytes + 8));
    chat += host + ": Hello everyone, YOUR HOST IS " + host + "\r\n";
    chat += host + ": STARTING NEW GAME - good luck everyone!\r\n";
    std::size_t nextCall = 0;
    for (std::size_t line = 2; line < lineCount; ++line) {
        if (nextCall < callLines.size() && callLines[nextCall] == line) {
            const int n = numbers[nextCall++];
            // "BINGO"[(n - 1) / 15] picks the column letter. For example, n = 47 gives 46 / 15 =
            // 3, which is 'G', and the line is "host:  G - 47 " followed by CR LF: two spaces
            // after the colon and one before CR LF.
            chat += host + ":  " + "BINGO"[(n - 1) / 15] + " - " + std::to_string(n) + " \r\n";
            continue;
        }
        // start marks where this line begins, so the length check below counts the player's name
        // too.
        const std::size_t start = chat.size();
        chat += "Player" + std::to_string(random() % 60) + ": ";
        // Words are added until the line holds at least lineBytes - 2 bytes, so each player line,
        // CR LF included, is at least lineBytes long. With the default of 100, a line stops
        // growing once it reaches 98 bytes or more.
        while (chat.size() - start < lineBytes - 2) {
            chat += words[random() % words.size()];
            chat += ' ';
        }
        chat += "\r\n";
    }
    return chat;
}

inline const QString kGeneratedChatHost = QStringLiteral("Nell Brightwater");

// Built once per process: generating 10 MB takes a while.
inline const GeneratedChat& generatedChat() {
    // A function-local static is built on the first call only. Every later call returns the same
    // object.
    static const GeneratedChat chat{generateChatBytes(kGeneratedChatHost.toStdString()),
                                    kGeneratedChatHost};
    return chat;
}
