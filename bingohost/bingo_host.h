// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bingohost/host_outbox.h"
#include "host/host_engine.h"
#include "irc/irc_connection.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

// The host program's wiring: the game engine on one side, an IRC connection on the other. What
// players say in the channel and to the host privately goes into the engine with the time; what
// the engine says goes out through the outbox at the connection's pace; a timer wakes the engine
// when its next move is due. The first game opens once the host is in the channel.
class BingoHost final : public QObject, private HostOutput {
    Q_OBJECT
public:
    struct Settings {
        IrcSettings irc;
        // The host's name comes from the nick the server gives it.
        HostSettings game;
        // Where the wins are kept between runs; empty: they are not.
        QString scoresPath;
        // Follows the game beside the chat (the caller's display); none when null.
        HostObserver* observer = nullptr;
    };

    // How long the host waits at most for its goodbye to leave before it quits the server, and
    // then for the server to close the link.
    static constexpr int kLeaveTimeoutMs = 10000;
    static constexpr int kQuitTimeoutMs = 5000;
    // With the server's times on messages, a claim is held this long, with the game's clock,
    // so that claims of others that the server took earlier and passed on later are judged
    // first. Private messages held at once, at most; more are taken as they come.
    static constexpr int kClaimWindowMs = 1000;
    static constexpr int kMaxHeldMessages = 200;

    BingoHost(Settings settings, HostRandomSource& random, QObject* parent = nullptr);
    ~BingoHost() override;

    // Reads the wins kept before and connects.
    void start();
    // Says goodbye in the channel, waits for it to leave, and quits the server; then finished().
    // A second stop quits at once.
    void stop();

    // 0 after a stop or the last game; 1 when the connection could not be made to work.
    int exitCode() const { return exitCode_; }

signals:
    void finished();

private:
    // HostOutput: what the engine says.
    void sayInChannel(const std::string& text) override;
    void sayToPlayer(const std::string& player, const std::string& text) override;
    void sayCardRegistered(const std::string& player, const CardRegistered& registration,
                           const std::string& text) override;
    void sayClaimAnswer(const std::string& player, const ClaimAnswer& answer,
                        const std::string& text) override;
    void sayScores(const std::string& player, const std::string& text) override;
    void sayWelcome(const std::string& text) override;
    void scoresChanged() override;
    void noteDropped(bool added, const QString& to, const std::string& text);

    void onStateChanged(IrcConnection::State state);
    void onChatMessage(const IrcChatMessage& message);
    void receivePrivate(const IrcChatMessage& message);
    void judgeHeldMessages();
    void onMemberJoined();
    void onMemberRenamed(const QString& oldNick, const QString& newNick);
    void onProblem(const QString& description);

    void advanceEngine();
    void scheduleNextMove();
    void sendWaiting();
    int msUntilAnswerMayGo();
    qint64 longestAnswerHoldMs() const;
    bool answersOverdue() const;
    void noteServerPace();
    void updateClock();
    HostTime now() const;
    void leaveWhenSaid();
    void leave();
    void leftServer();

    Settings settings_;
    HostRandomSource& random_;
    IrcConnection connection_;
    std::unique_ptr<HostEngine> engine_;
    // The wins read at start, until the engine takes them.
    Scores kept_;
    HostOutbox outbox_;
    QTimer moveTimer_;
    QTimer leaveTimer_;
    // Wakes the outbox when an answer held back for its player's interval may go.
    QTimer answerTimer_;
    // Private messages held for the server's order, while a claim waits; see kClaimWindowMs.
    QList<IrcChatMessage> held_;
    QTimer claimWindow_;

    // The engine's clock: it stands still while the host is out of the channel and while a line
    // of the game waits to be sent, so the players see the calls at the engine's pace.
    QElapsedTimer elapsed_;
    qint64 stoppedMs_ = 0;
    qint64 stoppedSince_ = 0;
    bool clockRunning_ = false;

    // Since when answers have been waiting for the server's allowance, when that was last
    // logged (-1 while they do not), and when it was last looked into.
    qint64 paceLimitedSince_ = -1;
    qint64 paceLimitLoggedAt_ = -1;
    qint64 paceCheckedAt_ = -1000;
    // Since when answers wait for the line of the allowance kept for the game; -1 while none do.
    qint64 answersHeldSince_ = -1;
    // Answers dropped since the log last said so, and when it did.
    int dropsNotLogged_ = 0;
    qint64 dropLoggedAt_ = -1;

    bool sending_ = false;
    // The last message handed to the connection was a game line; it may still wait there.
    bool gameLineQueued_ = false;
    bool stopping_ = false;
    bool left_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
};
