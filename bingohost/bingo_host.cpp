// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingo_host.h"

#include "bingohost/host_log.h"
#include "bingohost/scores_file.h"
#include "rules/wire_forms.h"

#include <algorithm>

namespace {

QString fromEngine(const std::string& text) {
    return QString::fromStdString(text);
}

const QString kQuitMessage = QStringLiteral("Thank you for playing, goodbye!");

// A player is answered at most once per call, and no faster than the chat takes a line.
qint64 answerIntervalMs(const BingoHost::Settings& settings) {
    return std::max<qint64>(
        {qint64(settings.game.pace.count()), settings.irc.sendIntervalMs, 1000});
}

// Lines of the server's allowance that answers leave for the game's own lines.
constexpr int kLinesKeptForTheGame = 1;

// While answers wait for the server's allowance, or are dropped, the log says so this often at
// most.
constexpr qint64 kPaceLogIntervalMs = 60000;
constexpr qint64 kDropLogIntervalMs = 10000;

PlayerIdentity identityOf(const IrcChatMessage& message) {
    return {message.nick.toStdString(), message.account.toStdString()};
}

bool isClaim(const QString& text) {
    const QByteArray trimmed = text.trimmed().toUtf8();
    return trimmed == QByteArrayView(kBingoClaim.data(), qsizetype(kBingoClaim.size())) ||
           trimmed == QByteArrayView(kJackpotClaim.data(), qsizetype(kJackpotClaim.size()));
}

// "Ann" as the log names a speaker: with the account and the server's time where known.
QString speaker(const IrcChatMessage& message) {
    QStringList notes;
    if (message.serverTime.isValid()) {
        notes << QStringLiteral("server time ") +
                     message.serverTime.toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    if (!message.account.isEmpty()) {
        notes << QStringLiteral("account ") + message.account;
    }
    return notes.isEmpty() ? message.nick
                           : QStringLiteral("%1 (%2)").arg(message.nick, notes.join(u", "));
}

} // namespace

BingoHost::BingoHost(Settings settings, HostRandomSource& random, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), random_(random),
      outbox_(answerIntervalMs(settings_)) {
    moveTimer_.setSingleShot(true);
    // Calls should leave on the second, and a timer wakes the host only a few times a minute.
    moveTimer_.setTimerType(Qt::PreciseTimer);
    connect(&moveTimer_, &QTimer::timeout, this, &BingoHost::advanceEngine);
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, &BingoHost::sendWaiting);
    leaveTimer_.setSingleShot(true);
    connect(&leaveTimer_, &QTimer::timeout, this, [this] {
        logLine(QStringLiteral("The goodbye did not leave in time; leaving without it."));
        leave();
    });
    connect(&connection_, &IrcConnection::stateChanged, this, &BingoHost::onStateChanged);
    connect(&connection_, &IrcConnection::chatMessage, this, &BingoHost::onChatMessage);
    connect(&connection_, &IrcConnection::memberJoined, this, &BingoHost::onMemberJoined);
    connect(&connection_, &IrcConnection::memberRenamed, this, &BingoHost::onMemberRenamed);
    connect(&connection_, &IrcConnection::problem, this, &BingoHost::onProblem);
    connect(&connection_, &IrcConnection::closed, this, &BingoHost::leftServer);
    connect(&connection_, &IrcConnection::recovered, this,
            [] { logLine(QStringLiteral("The connection works again.")); });
    connect(&connection_, &IrcConnection::loggedIn, this, [](const QString& account) {
        logLine(QStringLiteral("Logged in to the account %1.").arg(account));
    });
    connect(&connection_, &IrcConnection::botModeSet, this,
            [] { logLine(QStringLiteral("The server marks us as a bot.")); });
    claimWindow_.setSingleShot(true);
    connect(&claimWindow_, &QTimer::timeout, this, &BingoHost::judgeHeldMessages);
    connect(&connection_, &IrcConnection::nickChanged, this, [this](const QString& nick) {
        logLine(QStringLiteral("Our nick is %1.").arg(nick));
        if (engine_ && nick != fromEngine(settings_.game.hostName)) {
            logLine(QStringLiteral("Players still send to %1; the host keeps calling as %2.")
                        .arg(fromEngine(settings_.game.hostName), nick));
        }
    });
}

BingoHost::~BingoHost() = default;

void BingoHost::start() {
    elapsed_.start();
    if (!settings_.scoresPath.isEmpty()) {
        QString problem;
        const Scores scores = ScoresFile::read(settings_.scoresPath, &problem);
        if (!problem.isEmpty()) {
            logLine(QStringLiteral("Could not read the wins from %1: %2. Starting without them.")
                        .arg(settings_.scoresPath, problem));
        } else {
            logLine(QStringLiteral("Read the wins of %1 players from %2.")
                        .arg(scores.size())
                        .arg(settings_.scoresPath));
        }
        kept_ = scores;
    }
    logLine(QStringLiteral("Connecting to %1 port %2%3 as %4.")
                .arg(settings_.irc.host)
                .arg(settings_.irc.port)
                .arg(settings_.irc.secure ? QStringLiteral(" with TLS") : QString())
                .arg(settings_.irc.nick));
    connection_.open(settings_.irc);
}

void BingoHost::stop() {
    if (stopping_ || left_) {
        logLine(QStringLiteral("Asked again to stop: leaving at once."));
        leave();
        // Not from inside the signal handler's notice that brought us here.
        QMetaObject::invokeMethod(this, &BingoHost::leftServer, Qt::QueuedConnection);
        return;
    }
    stopping_ = true;
    if (!engine_ || !connection_.isJoined()) {
        leave();
        return;
    }
    logLine(QStringLiteral("Stopping: saying goodbye."));
    engine_->finish();
    sendWaiting();
}

void BingoHost::sayInChannel(const std::string& text) {
    outbox_.addGameLine(fromEngine(text));
}

void BingoHost::sayToPlayer(const std::string& player, const std::string& text) {
    noteDropped(outbox_.addPrivateAnswer(fromEngine(player), fromEngine(text)), fromEngine(player),
                text);
}

void BingoHost::sayCardRegistered(const std::string& player, const CardRegistered& registration,
                                  const std::string& text) {
    noteDropped(outbox_.addCardRegistered(fromEngine(player), registration, elapsed_.elapsed()),
                fromEngine(player), text);
}

void BingoHost::sayClaimAnswer(const std::string& player, const ClaimAnswer& answer,
                               const std::string& text) {
    noteDropped(outbox_.addClaimAnswer(fromEngine(player), answer, fromEngine(text)),
                fromEngine(player), text);
}

void BingoHost::sayScores(const std::string& player, const std::string& text) {
    static_cast<void>(player);
    noteDropped(outbox_.addScores(fromEngine(text)), QString(), text);
}

void BingoHost::sayWelcome(const std::string& text) {
    noteDropped(outbox_.addWelcome(fromEngine(text)), QString(), text);
}

// A flood can have many answers dropped: the log says so now and then, not each time.
void BingoHost::noteDropped(bool added, const QString& to, const std::string& text) {
    if (added) {
        return;
    }
    ++dropsNotLogged_;
    const qint64 now = elapsed_.elapsed();
    if (dropLoggedAt_ >= 0 && now - dropLoggedAt_ < kDropLogIntervalMs) {
        return;
    }
    const QString last = QStringLiteral("%1: %2").arg(
        to.isEmpty() ? QStringLiteral("in the channel") : QStringLiteral("to ") + to,
        fromEngine(text));
    logLine(dropsNotLogged_ == 1
                ? QStringLiteral("Too much to say: dropped the answer %1").arg(last)
                : QStringLiteral("Too much to say: dropped %1 answers, the last %2")
                      .arg(dropsNotLogged_)
                      .arg(last));
    dropLoggedAt_ = now;
    dropsNotLogged_ = 0;
}

void BingoHost::scoresChanged() {
    if (settings_.scoresPath.isEmpty() || !engine_) {
        return;
    }
    QString problem;
    if (ScoresFile::write(settings_.scoresPath, engine_->scores(), &problem)) {
        logLine(QStringLiteral("Wins saved to %1.").arg(settings_.scoresPath));
    } else {
        logLine(
            QStringLiteral("Could not save the wins to %1: %2").arg(settings_.scoresPath, problem));
    }
}

void BingoHost::onStateChanged(IrcConnection::State state) {
    switch (state) {
    case IrcConnection::State::Disconnected:
        logLine(QStringLiteral("Disconnected."));
        break;
    case IrcConnection::State::Connecting:
        logLine(QStringLiteral("Connecting..."));
        break;
    case IrcConnection::State::Connected:
        logLine(QStringLiteral("Connected as %1; joining %2.")
                    .arg(connection_.nick(), connection_.channel()));
        break;
    case IrcConnection::State::Joined:
        logLine(QStringLiteral("Joined %1.").arg(connection_.channel()));
        break;
    }
    if (left_) {
        return;
    }
    if (state == IrcConnection::State::Joined && !engine_ && !stopping_) {
        settings_.game.hostName = connection_.nick().toStdString();
        HostOutput& output = *this;
        engine_ = std::make_unique<HostEngine>(settings_.game, output, random_, now());
        engine_->setObserver(settings_.observer);
        engine_->setScores(std::move(kept_));
        logLine(
            QStringLiteral("Hosting in %1 as %2.").arg(connection_.channel(), connection_.nick()));
    }
    if (stopping_ && !connection_.isJoined()) {
        leave();
        return;
    }
    updateClock();
    advanceEngine();
}

void BingoHost::onChatMessage(const IrcChatMessage& message) {
    switch (message.kind) {
    case IrcChatMessage::Kind::OwnChannel:
        logLine(QStringLiteral("Said in %1: %2").arg(message.target, message.text));
        sendWaiting();
        return;
    case IrcChatMessage::Kind::OwnPrivate:
        logLine(QStringLiteral("Said to %1: %2").arg(message.target, message.text));
        sendWaiting();
        return;
    case IrcChatMessage::Kind::Private:
        if (message.action || !engine_ || stopping_) {
            return;
        }
        logLine(QStringLiteral("%1 says privately: %2").arg(speaker(message), message.text));
        // A claim with the server's time waits a moment for claims the server took earlier;
        // whatever comes meanwhile waits with it, so each player's messages keep their order.
        if (message.serverTime.isValid() && held_.size() < kMaxHeldMessages &&
            (!held_.isEmpty() || isClaim(message.text))) {
            held_ << message;
            if (!claimWindow_.isActive()) {
                claimWindow_.start(kClaimWindowMs);
            }
            updateClock();
            scheduleNextMove();
            return;
        }
        receivePrivate(message);
        sendWaiting();
        return;
    case IrcChatMessage::Kind::Channel:
        if (message.action || !engine_ || stopping_) {
            return;
        }
        if (engine_->receiveInChannel(now(), identityOf(message), message.text.toStdString())) {
            logLine(QStringLiteral("%1 asks for the scores.").arg(speaker(message)));
        }
        sendWaiting();
        return;
    }
}

void BingoHost::receivePrivate(const IrcChatMessage& message) {
    engine_->receivePrivate(now(), identityOf(message), message.text.toStdString());
}

void BingoHost::judgeHeldMessages() {
    QList<IrcChatMessage> held = std::move(held_);
    held_.clear();
    if (!engine_ || stopping_) {
        return;
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const auto& a, const auto& b) { return a.serverTime < b.serverTime; });
    for (const IrcChatMessage& message : held) {
        if (isClaim(message.text)) {
            logLine(QStringLiteral("Judging the claim of %1 from %2 (server time).")
                        .arg(message.nick,
                             message.serverTime.toString(QStringLiteral("HH:mm:ss.zzz"))));
        }
        receivePrivate(message);
    }
    sendWaiting();
}

void BingoHost::onMemberJoined() {
    if (engine_) {
        engine_->greetNewcomer(now());
        sendWaiting();
    }
}

void BingoHost::onMemberRenamed(const QString& oldNick, const QString& newNick) {
    if (!engine_) {
        return;
    }
    // A player's new nick keeps the cards.
    logLine(QStringLiteral("%1 is now %2.").arg(oldNick, newNick));
    engine_->renamePlayer(oldNick.toStdString(), newNick.toStdString());
    outbox_.renamePlayer(oldNick, newNick);
}

void BingoHost::onProblem(const QString& description) {
    logLine(QStringLiteral("Problem: %1").arg(description));
    // The connection tries again by itself after most problems; after one that settings cause
    // it gives up, and so does the host. It decides that only after telling us.
    QTimer::singleShot(0, this, [this] {
        if (!left_ && !connection_.isOpen()) {
            logLine(QStringLiteral("The connection cannot work with these settings; stopping."));
            exitCode_ = 1;
            leave();
        }
    });
}

void BingoHost::advanceEngine() {
    if (!engine_ || left_) {
        return;
    }
    engine_->advanceTo(now());
    sendWaiting();
}

// Called after everything that may give the engine something to say, or the connection room to
// send it: a timer, a message, the echo of a line sent.
void BingoHost::sendWaiting() {
    if (sending_ || left_) {
        return;
    }
    sending_ = true;
    // Whatever brought the engine's last move (a timer or a message that came after its time),
    // once the goodbye is said the host leaves; answers to the players are no longer due.
    if (engine_ && engine_->phase() == HostPhase::Finished && !stopping_) {
        logLine(QStringLiteral("The last game is over."));
        stopping_ = true;
    }
    if (stopping_) {
        // Nobody waits for answers any more; only the goodbye matters.
        outbox_.dropAnswers();
    }
    const HostOutbox::TextRoom room = [this](const QString& target) {
        return connection_.maxTextBytes(target.isEmpty() ? connection_.channel() : target);
    };
    bool answersHeldBack = false;
    int allowanceWaitMs = 0;
    while (connection_.isJoined() && connection_.queuedMessageCount() == 0) {
        std::optional<HostOutbox::Message> message;
        // The game's lines go first; answers that have waited long go before the next one.
        if (outbox_.hasAnswers() && !answersHeldBack) {
            allowanceWaitMs = msUntilAnswerMayGo();
            if (allowanceWaitMs == 0 && (!outbox_.hasGameLines() || answersOverdue())) {
                message = outbox_.takeAnswer(elapsed_.elapsed(), room);
                answersHeldSince_ = -1;
                answersHeldBack = !message;
            }
        }
        const bool gameLine = !message;
        if (gameLine) {
            message = outbox_.takeGameLine();
        }
        if (!message) {
            break;
        }
        gameLineQueued_ = gameLine;
        const QString target = message->target.isEmpty() ? connection_.channel() : message->target;
        if (!connection_.sendMessage(target, message->text)) {
            logLine(QStringLiteral("Could not send to %1: %2").arg(target, message->text));
        }
    }
    sending_ = false;
    noteServerPace();
    // Answers held back for their players' interval or for the allowance wake the outbox when
    // the first may go; otherwise the echo of the line sent, the next move or the connection's
    // return does.
    std::optional<qint64> wakeInMs;
    if (answersHeldBack) {
        if (const auto next = outbox_.nextAnswerReadyAt(elapsed_.elapsed())) {
            wakeInMs = *next - elapsed_.elapsed();
        }
    } else if (allowanceWaitMs > 0 && outbox_.hasAnswers()) {
        wakeInMs = allowanceWaitMs;
    }
    if (wakeInMs && !stopping_) {
        answerTimer_.start(int(std::clamp<qint64>(*wakeInMs, 1, 60000)));
    } else {
        answerTimer_.stop();
    }
    updateClock();
    scheduleNextMove();
    if (stopping_) {
        leaveWhenSaid();
    }
}

// Answers leave a line of the allowance for the game, so that a call or a win does not wait
// behind them. They take that line too when it comes back before the game's next move, or when
// they have waited long: a pace as quick as the allowance leaves them nothing else, and the
// next call then waits a moment (and the game's clock with it).
int BingoHost::msUntilAnswerMayGo() {
    const int keptLineBack = connection_.msUntilSendAllowance(kLinesKeptForTheGame + 1);
    if (keptLineBack == 0) {
        return 0;
    }
    const qint64 nowMs = elapsed_.elapsed();
    if (answersHeldSince_ < 0) {
        answersHeldSince_ = nowMs;
    }
    const int anyLine = connection_.msUntilSendAllowance(1);
    if (anyLine > 0) {
        return anyLine;
    }
    const bool moveAfterRefill = !engine_ || engine_->nextMoveAt() == HostEngine::kNever ||
                                 engine_->nextMoveAt() - now() >= HostTime(keptLineBack);
    if (moveAfterRefill || answersOverdue()) {
        return 0;
    }
    return int(std::min<qint64>(keptLineBack, answersHeldSince_ + longestAnswerHoldMs() - nowMs));
}

qint64 BingoHost::longestAnswerHoldMs() const {
    return 2 * qint64(settings_.irc.sendIntervalMs);
}

bool BingoHost::answersOverdue() const {
    return answersHeldSince_ >= 0 &&
           elapsed_.elapsed() - answersHeldSince_ >= longestAnswerHoldMs();
}

// The log tells when the server's allowance, not the host, holds the answers back: as it
// begins, now and then while it lasts, and as it ends.
void BingoHost::noteServerPace() {
    const qint64 now = elapsed_.elapsed();
    if (!outbox_.hasAnswers()) {
        if (paceLimitLoggedAt_ >= 0) {
            logLine(QStringLiteral("Every answer is said; they waited for the server's allowance "
                                   "for %1 s.")
                        .arg(double(now - paceLimitedSince_) / 1000.0, 0, 'f', 1));
        }
        paceLimitedSince_ = -1;
        paceLimitLoggedAt_ = -1;
        return;
    }
    if (connection_.queuedMessageCount() == 0 &&
        connection_.msUntilSendAllowance(kLinesKeptForTheGame + 1) == 0) {
        return;
    }
    if (paceLimitedSince_ < 0) {
        paceLimitedSince_ = now;
    }
    // Looking through the answers costs something in a crowd: once a second is enough for a
    // log.
    const bool due = paceLimitLoggedAt_ < 0 || now - paceLimitLoggedAt_ >= kPaceLogIntervalMs;
    if (!due || now - paceCheckedAt_ < 1000) {
        return;
    }
    paceCheckedAt_ = now;
    if (outbox_.hasAnswerReady(now)) {
        paceLimitLoggedAt_ = now;
        logLine(QStringLiteral("The server's allowance (%1 lines at once, then one every %2 s) "
                               "holds back the answers: %3 players are waiting.")
                    .arg(settings_.irc.sendBurst)
                    .arg(double(settings_.irc.sendIntervalMs) / 1000.0)
                    .arg(outbox_.playersWaiting()));
    }
}

void BingoHost::updateClock() {
    const bool gameLineWaiting =
        outbox_.hasGameLines() || (gameLineQueued_ && connection_.queuedMessageCount() > 0);
    // Held claims are judged on the calls made before them.
    const bool run = engine_ && connection_.isJoined() && !gameLineWaiting && held_.isEmpty();
    if (run == clockRunning_) {
        return;
    }
    if (run) {
        stoppedMs_ += elapsed_.elapsed() - stoppedSince_;
    } else {
        stoppedSince_ = elapsed_.elapsed();
    }
    clockRunning_ = run;
}

HostTime BingoHost::now() const {
    return HostTime((clockRunning_ ? elapsed_.elapsed() : stoppedSince_) - stoppedMs_);
}

void BingoHost::scheduleNextMove() {
    if (!engine_ || !clockRunning_ || left_ || engine_->nextMoveAt() == HostEngine::kNever) {
        moveTimer_.stop();
        return;
    }
    const auto wait = engine_->nextMoveAt() - now();
    moveTimer_.start(int(std::clamp<HostTime::rep>(wait.count(), 0, 24 * 3600 * 1000)));
}

void BingoHost::leaveWhenSaid() {
    if (left_) {
        return;
    }
    const bool said = !outbox_.hasGameLines() && connection_.queuedMessageCount() == 0;
    if (said || !connection_.isJoined()) {
        leave();
    } else if (!leaveTimer_.isActive()) {
        leaveTimer_.start(kLeaveTimeoutMs);
    }
}

void BingoHost::leave() {
    if (left_) {
        return;
    }
    left_ = true;
    moveTimer_.stop();
    leaveTimer_.stop();
    answerTimer_.stop();
    if (outbox_.droppedCount() > 0) {
        logLine(QStringLiteral("Answers dropped in all: %1.").arg(outbox_.droppedCount()));
    }
    // The server closes the link once it has passed on the goodbye; the connection says when.
    connection_.quit(kQuitMessage, kQuitTimeoutMs);
}

void BingoHost::leftServer() {
    if (finished_) {
        return;
    }
    finished_ = true;
    logLine(QStringLiteral("Left the server."));
    emit finished();
}
