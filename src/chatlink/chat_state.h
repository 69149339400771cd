// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A line in which the host answered this player, and when the program first saw it.
struct HostAnswer {
    QString line;
    double seenAt = 0; // time of day, in seconds
};

// What the program knows of the chat: who hosts the game (the host box), the player's own name,
// the host's latest answer to the player and how the host's last sealed draw checked out. The
// chat's text is the chat's own (Chat::text).
struct ChatState {
    QString hostName;
    // The player's own name in the chat; empty where the chat does not tell it.
    QString playerNick;
    HostAnswer hostAnswer;
    // For the Called Numbers window; empty before the host sealed or revealed a draw.
    QString drawCheck;
};
