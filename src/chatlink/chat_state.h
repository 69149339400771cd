// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chat_text.h"

#include <QString>

// A line in which the host answered this player, and when the program first saw it.
struct HostAnswer {
    QString line;
    double seenAt = 0; // time of day, in seconds
};

// What the program knows of the chat: who hosts the game (the host box), the chat's text and the
// bridge's last status, the player's own name and the host's latest answer to the player.
struct ChatState {
    QString hostName;
    ChatText chatText;
    QString linkStatus;
    // The player's own name in the chat; empty where the chat does not tell it.
    QString playerNick;
    HostAnswer hostAnswer;
};
