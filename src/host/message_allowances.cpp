// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/message_allowances.h"

#include <algorithm>

MessageAllowances::MessageAllowances(int burst, std::chrono::milliseconds refill,
                                     std::size_t capacity)
    : burst_(std::max(1, burst)), refill_(refill), capacity_(std::max<std::size_t>(1, capacity)) {}

MessageAllowances::Verdict MessageAllowances::admit(const std::string& nick,
                                                    std::chrono::milliseconds now) {
    // A refill interval of zero or less switches the limit off. Every message is admitted, no nick
    // enters the table, and refill never divides by it.
    if (refill_.count() <= 0) {
        return Verdict::Admitted;
    }
    auto found = byNick_.find(nick);
    if (found == byNick_.end()) {
        // A new nick at a full table first forgets the nick heard from longest ago, at the list's
        // back, and drops its map key too so the list and map stay in step.
        if (entries_.size() >= capacity_) {
            byNick_.erase(entries_.back().nick);
            entries_.pop_back();
        }
        // A nick heard for the first time starts with its whole burst and no warning.
        entries_.push_front(Entry{nick, double(burst_), now, false});
        found = byNick_.emplace(nick, entries_.begin()).first;
    } else {
        // Splicing moves the node to the front without copying it, so the iterator kept in byNick_
        // still points at it.
        entries_.splice(entries_.begin(), entries_, found->second);
    }
    Entry& entry = *found->second;
    refill(entry, now);
    if (entry.allowance >= 1) {
        entry.allowance -= 1;
        return Verdict::Admitted;
    }
    if (entry.warned) {
        return Verdict::Skipped;
    }
    entry.warned = true;
    return Verdict::SkippedFirstTime;
}

void MessageAllowances::refill(Entry& entry, std::chrono::milliseconds now) const {
    const double burst = double(burst_);
    // A moment earlier than the last check counts as no time passed, and checkedAt keeps the later
    // moment, so a clock stepping back gives nothing extra.
    const auto elapsed = std::max(std::chrono::milliseconds{0}, now - entry.checkedAt);
    entry.allowance =
        std::min(burst, entry.allowance + double(elapsed.count()) / double(refill_.count()));
    entry.checkedAt = std::max(entry.checkedAt, now);
    // Only a nick that has calmed down is warned again the next time.
    if (entry.allowance >= burst) {
        entry.warned = false;
    }
}

void MessageAllowances::rename(const std::string& oldNick, const std::string& newNick) {
    if (oldNick == newNick) {
        return;
    }
    // Whatever entry the new nick already had is dropped first, so the map never holds two nodes
    // under one name.
    if (const auto stale = byNick_.find(newNick); stale != byNick_.end()) {
        entries_.erase(stale->second);
        byNick_.erase(stale);
    }
    const auto found = byNick_.find(oldNick);
    if (found == byNick_.end()) {
        return;
    }
    // The node keeps its place in the recency order; only its key changes.
    const Entries::iterator entry = found->second;
    byNick_.erase(found);
    entry->nick = newNick;
    byNick_.emplace(newNick, entry);
}
