// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_output.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

// What the host has to say, held until the connection may send it. The connection sends one
// message a second after a short burst, and a busy game has more to say than that. So the game's
// own lines (calls, openings, a win) leave first, in order and one to a message, and the game's
// clock can wait for them; then what was said in the channel in answer to players (verdicts,
// scores), several to a message; then the private answers, each player's in as few messages as
// fit, the players taking turns. When too much is waiting, new answers are dropped, never the
// game's lines.
class HostOutbox {
public:
    struct Message {
        QString target; // a player's nick; empty for the channel
        QString text;
    };

    // Text per message, in UTF-8 bytes: what IRC carries after the longest prefix a server puts
    // before the host's line (nick, user and host name) and the target.
    static constexpr qsizetype kMaxTextBytes = 350;
    // Answers in the channel waiting at once; more are dropped.
    static constexpr int kMaxChannelAnswers = 20;
    // Players with private answers waiting, and answers waiting for one player (a player's
    // registered cards count as one answer); more are dropped.
    static constexpr int kMaxPlayersWaiting = 200;
    static constexpr int kMaxAnswersPerPlayer = 16;

    void addGameLine(const QString& text);
    // False when it was dropped.
    bool addChannelAnswer(const QString& text);
    bool addPrivateAnswer(const QString& player, const QString& text);
    // The thanks for a card: the thanks still waiting for the same player and game become one.
    // text is what to say when this card is the only one.
    bool addCardRegistered(const QString& player, const CardRegistered& registration,
                           const QString& text);
    // Answers waiting for a player who changed nick go to the new nick.
    void renamePlayer(const QString& oldNick, const QString& newNick);
    // Forgets every answer, keeping the game's lines.
    void dropAnswers();

    std::optional<Message> takeNext();
    bool hasGameLines() const { return !gameLines_.empty(); }
    bool isEmpty() const;
    int droppedCount() const { return dropped_; }

private:
    struct Answer {
        QString text;
        // The thanks for cards: of which game, which cards.
        bool isRegistration = false;
        int game = 0;
        std::vector<int> cards;
        bool gameUnderWay = false;
    };

    static QString textOf(const QString& player, const Answer& answer);
    Message takeAnswersOf(const QString& player);
    bool makeRoomFor(const QString& player);

    std::deque<QString> gameLines_;
    QStringList channelAnswers_;
    // Players in the order they take turns, and what waits for each.
    std::deque<QString> playerTurns_;
    QHash<QString, QList<Answer>> answers_;
    int dropped_ = 0;
};
