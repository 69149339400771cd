// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/chat_follower.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class Clock;
struct ChatState;

// Watches the chat for the host's answers to this player: the host's lines that name the player,
// and whatever the host says to the player privately ("Host (private): ..."). Only what the chat
// gained since the last look is read, so an answer word for word the same as the one before it
// still counts as a new one.
class HostAnswers {
public:
    // What the simulated host calls the player, used while the chat does not tell the player's
    // own name.
    static const QString kStandInName;
    // How far back from the end of the chat a look reads at most. An answer comes within moments
    // of the claim or card it answers, and passes follow each other every second or two; reading
    // further back would only cost time on a long chat.
    static constexpr qsizetype kLookBack = 64 * 1024;

    HostAnswers(ChatState& chat, Clock& clock) : chat_(chat), clock_(clock) {}

    // Takes the last answer in what a freshly fetched chat text adds, with the time it was seen.
    // The text is the chat's code page bytes.
    void notice(QByteArrayView chatText);

    // The last answer of the host to the player in a chat text, trimmed of spaces; a null string
    // when there is none. An empty player name stands for kStandInName.
    static QString lastAnswerIn(QStringView text, QStringView host, QStringView player);

private:
    ChatState& chat_;
    Clock& clock_;
    ChatFollower follower_{kLookBack};
};
