// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_output.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <limits>
#include <optional>

// What the host has to say, held until the connection may send it: the chat takes a line a
// second or so, and a crowd asks more than that.
//
// The game's own lines (calls, openings, a win) leave first, in order and one to a line. Then the
// answers, chosen so that nobody's messages take the place of anybody else's answers:
// - each player is answered at most once per interval; what else waits for them, and the same
//   answer asked for again, waits for the next turn as one line; a player answered turn after
//   turn waits twice as long each time, up to 8 intervals, until a turn passes unused;
// - the players answered longest ago (or never) go first, so everyone waiting for a first answer
//   hears it before anyone hears a second; among those, the line that answers the most of them;
// - answers of one kind to many players share a line in the channel: the cards registered
//   ("Registered for game 3: Ann 4, Bea 8."), and the verdicts of claims that are not good;
// - the scores and the welcome of newcomers are said at most once per interval each.
// A good JACKPOT, once a game and news for everyone, goes as the game's lines do. When too much
// waits, new answers are dropped, never the game's lines.
class HostOutbox {
public:
    struct Message {
        QString target; // a player's nick; empty for the channel
        QString text;
    };
    // How many bytes of text (UTF-8) a message to target can carry; target empty for the channel.
    using TextRoom = std::function<qsizetype(const QString& target)>;

    // Players with answers waiting at once, and answers waiting for one player; more are dropped.
    static constexpr int kMaxPlayersWaiting = 6000;
    static constexpr int kMaxAnswersPerPlayer = 8;
    // Players whose last answer is remembered, to keep their turn; the oldest are forgotten.
    static constexpr int kMaxPlayersRemembered = 8192;
    // A player answered turn after turn waits up to 2^this intervals.
    static constexpr int kMaxTurnsDoubled = 3;
    // A player's cards are acknowledged once none has come for this long: a server passes on a
    // few of a client's lines a second, and a player's eight cards would otherwise be answered
    // in parts.
    static constexpr qint64 kRegistrationSettleMs = 1500;
    // Room for text when the caller does not say: what fits after the longest prefix a server
    // puts before the host's line and the longest target.
    static constexpr qsizetype kSafeTextBytes = 350;

    // A player is answered at most once per interval (milliseconds).
    explicit HostOutbox(qint64 intervalMs = 1000);

    void addGameLine(const QString& text);
    // The answers; false when dropped.
    bool addPrivateAnswer(const QString& player, const QString& text);
    bool addCardRegistered(const QString& player, const CardRegistered& registration, qint64 now);
    bool addClaimAnswer(const QString& player, const ClaimAnswer& answer, const QString& text);
    bool addScores(const QString& text);
    bool addWelcome(const QString& text);
    // Answers waiting for a player who changed nick go to the new nick, and so does their turn.
    void renamePlayer(const QString& oldNick, const QString& newNick);
    // Forgets every answer, keeping the game's lines.
    void dropAnswers();

    // The next message: a game line, or the answers due most, or nothing while every answer
    // waits for its player's interval. now is a steady clock in milliseconds.
    std::optional<Message> takeNext(qint64 now, const TextRoom& room = {});
    // The two halves of it: the next game line; the answers due most.
    std::optional<Message> takeGameLine();
    std::optional<Message> takeAnswer(qint64 now, const TextRoom& room = {});
    bool hasGameLines() const { return !gameLines_.empty(); }
    bool hasAnswers() const { return answerCount_ > 0; }
    bool isEmpty() const { return gameLines_.empty() && answerCount_ == 0; }
    // Whether an answer may go now; and when the first one held back may, if none may now.
    bool hasAnswerReady(qint64 now) const;
    std::optional<qint64> nextAnswerReadyAt(qint64 now) const;
    // Players with answers waiting.
    int playersWaiting() const { return int(waiting_.size()); }
    int droppedCount() const { return dropped_; }

private:
    enum class Kind {
        Private,
        Registered,
        BingoNotGood,
        JackpotNotGood,
        JackpotAlreadyWon,
        GameOver,
        Scores,
        Welcome,
    };
    struct Answer {
        Kind kind = Kind::Private;
        QString text; // what to say when the answer goes alone
        int game = 0;
        int cards = 0; // Registered: the player's cards for the game
        bool gameUnderWay = false;
        QString jackpot;
        quint64 order = 0;
        qint64 readyAt = 0; // not to be said before
    };
    static constexpr qint64 kNever = std::numeric_limits<qint64>::min();
    struct Candidate;
    // When a player was last answered, and how many turns in a row they have been.
    struct Turn {
        qint64 answeredAt = kNever;
        int doubled = 0;
    };

    bool add(const QString& player, Answer answer);
    qint64 answeredAt(const QString& player) const { return turns_.value(player).answeredAt; }
    // When the player's next turn comes; kNever when they may be answered at any time.
    qint64 nextTurn(const QString& player) const;
    bool mayAnswer(const QString& player, qint64 now) const;
    // When the player may next be answered, and when the answer is ready; now if both are past.
    qint64 readyAt(const QString& player, const Answer& answer, qint64 now) const;
    static bool sharesLines(Kind kind);
    static bool sameLine(const Answer& a, const Answer& b);
    static QString mergedText(const Answer& kind, const QStringList& entries);
    static QString entryOf(const QString& player, const Answer& answer);
    void rememberAnswered(const QString& player, qint64 now);
    Message take(const Candidate& chosen, qint64 now, const TextRoom& room);
    void removeAnswer(const QString& player, quint64 order);

    std::deque<QString> gameLines_;
    qint64 intervalMs_;
    // What waits for each player, and when each player was last answered.
    QHash<QString, QList<Answer>> waiting_;
    QHash<QString, Turn> turns_;
    quint64 nextOrder_ = 0;
    int answerCount_ = 0;
    int dropped_ = 0;
};
