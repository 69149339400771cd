// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_text.h"

#include "core/codepage.h"

#include <algorithm>
#include <cstring>

using ByteScan::kStep;

namespace {
// Copied a block at a time, and the places in each block noted while it is in the cache.
constexpr qsizetype kBlockSteps = 1024;
} // namespace

void ChatText::replace(const char* delivered) {
    if (!delivered) {
        delivered = "";
    }
    cutAt_ = 0;
    const bool extends = startsWithText(delivered);
    if (!extends) {
        keptSinceRead_ = 0;
    }
    if (extends && bytes_.isDetached()) {
        appendRest(delivered + bytes_.size());
    } else {
        // Kept elsewhere (the lines of the last refresh): those bytes stay as they are, and the
        // new text is read from the delivery rather than copied from them first.
        if (!bytes_.isDetached()) {
            bytes_ = QByteArray();
        }
        copyWhole(delivered);
    }
}

void ChatText::setCutAt(qsizetype at) {
    cutAt_ = std::clamp<qsizetype>(at, 0, bytes_.size());
}

QString ChatText::text() const {
    return widen(cutText());
}

void ChatText::notePairs(const ByteScan::BytePair& first, const ByteScan::BytePair& second) {
    notingPairs_ = true;
    first_ = first;
    second_ = second;
    placesKept_ = true;
    placesNotedTo_ = 0;
    places_.clear();
    notePlacesIn(bytes_.size());
}

const std::vector<qsizetype>* ChatText::pairPlaces(const ByteScan::BytePair& first,
                                                   const ByteScan::BytePair& second) const {
    return placesKept_ && first == first_ && second == second_ ? &places_ : nullptr;
}

void ChatText::notePlacesIn(qsizetype size) {
    const qsizetype end = size - ByteScan::pairsReach(first_, second_);
    if (!placesKept_ || end <= placesNotedTo_) {
        return;
    }
    // Found from the end, one after the other; places are rare, so the searches are few.
    const qsizetype rising = qsizetype(places_.size());
    for (qsizetype at =
             ByteScan::findPairsBackward(bytes_.constData(), placesNotedTo_, end, first_, second_);
         at >= 0; at = ByteScan::findPairsBackward(bytes_.constData(), placesNotedTo_, at, first_,
                                                   second_)) {
        places_.push_back(at);
    }
    std::reverse(places_.begin() + rising, places_.end());
    placesNotedTo_ = end;
    // A text made of little but such pairs: the places would cost more than they save.
    if (qsizetype(places_.size()) > 1024 + bytes_.size() / 32) {
        placesKept_ = false;
        places_ = {};
    }
}

bool ChatText::startsWithText(const char* delivered) const {
    const qsizetype size = bytes_.size();
    // A chat cleared or scrolled at its start shows at once. Byte by byte, the NUL that ends a
    // shorter text differs from the text's own bytes, so nothing is read past it.
    const qsizetype head = std::min(size, kStep);
    for (qsizetype i = 0; i < head; ++i) {
        if (delivered[i] != bytes_[i]) {
            return false;
        }
    }
    const qsizetype steps = size / kStep;
    ByteScan::StepSums sums;
    if (ByteScan::addSteps(delivered, steps, nullptr, sums) != steps || sums != sums_) {
        return false;
    }
    for (qsizetype i = steps * kStep; i < size; ++i) {
        if (delivered[i] != bytes_[i]) {
            return false;
        }
    }
    return true;
}

void ChatText::appendRest(const char* rest) {
    const qsizetype added = qsizetype(std::strlen(rest));
    if (added == 0) {
        return;
    }
    const qsizetype stepsBefore = bytes_.size() / kStep;
    makeRoomFor(bytes_.size() + added);
    bytes_.append(rest, added);
    ByteScan::addSteps(bytes_.constData() + stepsBefore * kStep,
                       bytes_.size() / kStep - stepsBefore, nullptr, sums_);
    notePlacesIn(bytes_.size());
}

void ChatText::copyWhole(const char* delivered) {
    // Copied and summed in one reading, block by block into the room there is, the places of
    // each block noted while it is in the cache; the length is looked up only when the text
    // outgrows the room.
    ByteScan::StepSums sums;
    placesKept_ = notingPairs_;
    placesNotedTo_ = 0;
    places_.clear();
    qsizetype done = 0;
    for (;;) {
        const qsizetype room = std::min((bytes_.capacity() - done) / kStep, kBlockSteps);
        bytes_.resize(done + room * kStep);
        const qsizetype steps =
            ByteScan::addSteps(delivered + done, room, bytes_.data() + done, sums);
        done += steps * kStep;
        notePlacesIn(done);
        if (steps == room && room == kBlockSteps) {
            continue;
        }
        if (steps < room) {
            break;
        }
        makeRoomFor(done + qsizetype(std::strlen(delivered + done)));
    }
    bytes_.resize(done);
    bytes_.append(delivered + done, qsizetype(std::strlen(delivered + done)));
    sums_ = sums;
    notePlacesIn(bytes_.size());
}

void ChatText::makeRoomFor(qsizetype size) {
    // A little more than needed, so that a growing chat is not moved at every line, and no more,
    // so that a long chat costs little more memory than its size.
    if (size + kStep > bytes_.capacity()) {
        bytes_.reserve(size + size / 4 + 4 * kStep);
    }
}
