// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/chat_follower.h"

#include <algorithm>

namespace {
// Long enough that the end of the last text is not mistaken for some earlier piece of chat; but
// at most half the text, so that lines the bridge drops at the start of a short chat leave it.
constexpr qsizetype kEndLength = 256;
} // namespace

QByteArrayView ChatFollower::newPart(QByteArrayView text) {
    follows_ = false;
    const QByteArrayView part = findNewPart(text);
    seenEnd_ = text.last(std::min(kEndLength, text.size() / 2)).toByteArray();
    seenSize_ = text.size();
    lookedBefore_ = true;
    return part;
}

QByteArrayView ChatFollower::findNewPart(QByteArrayView text) {
    const qsizetype lookFrom = std::max<qsizetype>(0, text.size() - lookBack_);
    if (!seenEnd_.isEmpty()) {
        // Mostly the chat has only grown at its end since the last look. When it grew by more
        // than the look-back, the look-back below applies.
        const qsizetype end = seenSize_ - seenEnd_.size();
        const bool grew = seenSize_ <= text.size() && text.sliced(end, seenEnd_.size()) == seenEnd_;
        if (grew && seenSize_ >= lookFrom) {
            follows_ = true;
            return text.sliced(seenSize_);
        }
        if (!grew) {
            // Otherwise the bridge dropped old lines at the start: the end seen last stands
            // further left.
            const qsizetype found = text.indexOf(seenEnd_, lookFrom);
            if (found >= 0) {
                follows_ = true;
                return text.sliced(found + seenEnd_.size());
            }
            // All that is left is shorter than the end seen last.
            if (QByteArrayView(seenEnd_).endsWith(text)) {
                follows_ = true;
                return QByteArrayView();
            }
        }
    } else if (lookedBefore_) {
        // The chat held no line at the last look: all of it is new, and nothing was missed.
        follows_ = text.size() <= lookBack_;
    }
    if (lookFrom == 0) {
        return text;
    }
    // A line cut in two by the look-back is no line of the chat.
    const qsizetype lineEnd = text.indexOf('\r', lookFrom);
    return lineEnd < 0 ? QByteArrayView() : text.sliced(lineEnd);
}
