#include "chat_text.h"

#include "core/codepage.h"

#include <algorithm>
#include <cstring>

using ByteScan::kStep;

void ChatText::replace(const char* delivered) {
    if (!delivered) {
        delivered = "";
    }
    cutAt_ = 0;
    if (startsWithText(delivered)) {
        appendRest(delivered + bytes_.size());
    } else {
        keptSinceRead_ = 0;
        copyWhole(delivered);
    }
}

void ChatText::setCutAt(qsizetype at) {
    cutAt_ = std::clamp<qsizetype>(at, 0, bytes_.size());
}

QString ChatText::text() const {
    return widen(cutText());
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
}

void ChatText::copyWhole(const char* delivered) {
    // Copied and summed in one reading, step by step, into the room there is; the length is
    // looked up only when the text outgrows it.
    ByteScan::StepSums sums;
    qsizetype done = 0;
    for (;;) {
        const qsizetype room = (bytes_.capacity() - done) / kStep;
        bytes_.resize(done + room * kStep);
        const qsizetype steps =
            ByteScan::addSteps(delivered + done, room, bytes_.data() + done, sums);
        done += steps * kStep;
        if (steps < room) {
            break;
        }
        makeRoomFor(done + qsizetype(std::strlen(delivered + done)));
    }
    bytes_.resize(done);
    bytes_.append(delivered + done, qsizetype(std::strlen(delivered + done)));
    sums_ = sums;
}

void ChatText::makeRoomFor(qsizetype size) {
    // A little more than needed, so that a growing chat is not moved at every line, and no more,
    // so that a long chat costs little more memory than its size.
    if (size + kStep > bytes_.capacity()) {
        bytes_.reserve(size + size / 4 + 4 * kStep);
    }
}
