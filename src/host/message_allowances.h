// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

// How many messages each nick may send: a burst at once, then one more every refill interval.
// The table holds a fixed number of nicks: the one heard from longest ago is forgotten first,
// which costs it nothing but a fresh allowance, so a parade of nicks cannot grow it.
class MessageAllowances {
public:
    enum class Verdict {
        Admitted,
        Skipped,
        // Skipped, and the first message skipped since the nick calmed down: worth a warning.
        SkippedFirstTime,
    };

    MessageAllowances(int burst, std::chrono::milliseconds refill, std::size_t capacity);

    // Counts a message of nick at now (a steady clock; an earlier moment counts as the last).
    Verdict admit(const std::string& nick, std::chrono::milliseconds now);
    // The nick's allowance goes with it; whatever the new nick had is forgotten.
    void rename(const std::string& oldNick, const std::string& newNick);
    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    struct Entry {
        std::string nick;
        double allowance = 0;
        std::chrono::milliseconds checkedAt{0};
        bool warned = false;
    };
    using Entries = std::list<Entry>;

    void refill(Entry& entry, std::chrono::milliseconds now) const;

    int burst_;
    std::chrono::milliseconds refill_;
    std::size_t capacity_;
    // Most recently heard first.
    Entries entries_;
    std::unordered_map<std::string, Entries::iterator> byNick_;
};
