// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Follows a chat text from look to look and tells what each look added. Mostly the chat has only
// grown at its end; a bridge may also drop old lines at its start, or deliver another chat.
class ChatFollower {
public:
    // A look reads at most the newest lookBack bytes of the text.
    explicit ChatFollower(qsizetype lookBack) : lookBack_(lookBack) {}

    // What the text adds to the one of the last look: all of it at the first look, or when the
    // end seen last is not in it; at most its newest lookBack bytes, from a line start.
    QByteArrayView newPart(QByteArrayView text);
    // The part the last look returned begins right where the text of the look before ended:
    // nothing went by unread in between.
    bool followsLastLook() const { return follows_; }

private:
    QByteArrayView findNewPart(QByteArrayView text);

    qsizetype lookBack_;
    QByteArray seenEnd_; // the last characters of the text at the last look
    qsizetype seenSize_ = 0;
    bool lookedBefore_ = false;
    bool follows_ = false;
};
