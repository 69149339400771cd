// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/chat_follower.h"
#include "play/draw_check.h"

#include <QByteArrayView>
#include <QString>

struct ChatState;
struct GameState;
class UserInterface;

// Reads what each look at the chat adds for the host's seals, calls and reveals, and has the
// draws checked. The outcome goes into the chat's state for the Called Numbers window; a draw that
// broke its seal in a game the card claimed in is also told in a box.
class DrawWatch {
public:
    // How far back from the end of the chat a look reads at most. Passes come every second or
    // two; a chat that grows faster than this between them loses the game under way its check.
    static constexpr qsizetype kLookBack = 64 * 1024;

    DrawWatch(ChatState& chat, const GameState& game, UserInterface& ui)
        : chat_(chat), game_(game), ui_(ui) {}

    // The chat as the bridge delivered it last, in its code page bytes.
    void notice(const QByteArray& chatText);

private:
    ChatState& chat_;
    const GameState& game_;
    UserInterface& ui_;
    ChatFollower follower_{kLookBack};
    DrawCheck check_;
    QString host_;
    int claimsSeen_ = 0;
};
