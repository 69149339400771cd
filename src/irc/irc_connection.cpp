// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_connection.h"

#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace {

// Qt keeps what the socket reads in a buffer of its own; this bounds it, and the line reader
// bounds each line, so a server sending without end costs no more than this.
constexpr qint64 kReadBufferBytes = 64 * 1024;
// onReadyRead takes at most this much per pass and handles every complete line before reading
// more.
constexpr qint64 kReadChunkBytes = 4096;
// A server that takes longer than this to welcome us is given up on, and tried again later.
constexpr int kRegistrationTimeoutMs = 30000;
// After this much silence we ask the server whether it is still there, and after as long again
// without an answer the connection counts as dropped.
constexpr int kSilenceBeforePingMs = 120000;
// checkLiveness runs this often. With the 120 s silence limit, a ping leaves 120 to 150 s into a
// silence, and the link counts as lost 240 to 270 s into it.
constexpr int kLivenessCheckMs = 30000;
// A nick taken again and again gets at most this many underscores before we try later instead.
constexpr int kMaxNickSuffix = 9;
// Room for the longest user name and host name a server puts before our nick when it relays
// a line of ours, as long as we have not seen our own prefix.
constexpr qsizetype kUnknownPrefixRoom = 1 + 10 + 1 + 63;

// Matched at the start of a CTCP request's text in handlePrivateMessage; only this kind is shown
// as chat.
const QByteArray kAction = QByteArrayLiteral("ACTION");
// Batches whose lines are news of now, read as such; any other kind (a replay of history, say)
// is passed over whole.
const QList<QByteArray> kLiveBatches = {"netsplit", "netjoin"};
// What stands before a nick in a channel's list of names: the member's status there.
const QRegularExpression kStatusPrefixes(QStringLiteral("^[~&@%+!.]+"));
// Our WHOX query's token, so that its answers are told from anyone else's.
const QByteArray kWhoxToken = QByteArrayLiteral("152");

// Over TLS, what is already encrypted waits in a buffer of its own.
qint64 unsentBytes(const QSslSocket& socket) {
    // Both buffers count against kMaxUnsentBytes, so a stalled TLS link is caught as surely as a
    // plain one.
    return socket.bytesToWrite() + socket.encryptedBytesToWrite();
}

// Used for member keys, isInChannel and sameName. For example, "Sam[1]" and "sam{1}" both fold to
// "sam{1}".
QString lower(const QString& name) {
    // IRC's rules of case treat []\~ as the upper case of {}|^.
    QString folded = name.toLower();
    for (QChar& c : folded) {
        switch (c.unicode()) {
        case u'[':
            c = u'{';
            break;
        case u']':
            c = u'}';
            break;
        case u'\\':
            c = u'|';
            break;
        case u'~':
            c = u'^';
            break;
        default:
            break;
        }
    }
    return folded;
}

} // namespace

QString IrcConnection::serverName() const {
    // Every report to the player names the server this way: host "chat" on port 6697 reads "chat
    // (port 6697)".
    return QStringLiteral("%1 (port %2)").arg(settings_.host).arg(settings_.port);
}

IrcConnection::IrcConnection(QObject* parent) : QObject(parent) {
    // IrcChatMessage must be a registered metatype before chatMessage can cross a queued
    // connection.
    qRegisterMetaType<IrcChatMessage>();
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
        // Zero means no retry is pending. A lost channel on a live, registered link is only
        // rejoined; anything else starts a whole new connection.
        retryDelayMs_ = 0;
        // Still on the server: only the channel was lost.
        if (registered_ && socket_) {
            joinChannel();
        } else {
            connectNow();
        }
    });
    sendTimer_.setSingleShot(true);
    connect(&sendTimer_, &QTimer::timeout, this, &IrcConnection::sendQueued);
    registrationTimer_.setSingleShot(true);
    // A missing welcome goes through connectionLost, so it is retried with backoff rather than
    // given up.
    connect(&registrationTimer_, &QTimer::timeout, this,
            [this] { connectionLost(tr("The chat server %1 did not answer.").arg(serverName())); });
    // The only repeating timer here; checkLiveness itself ignores ticks before registration.
    livenessTimer_.setInterval(kLivenessCheckMs);
    connect(&livenessTimer_, &QTimer::timeout, this, &IrcConnection::checkLiveness);
    loginTimer_.setSingleShot(true);
    connect(&loginTimer_, &QTimer::timeout, this, [this] {
        // The negotiation decides whether the timeout is a failure, and loginFailed then decides
        // between retrying and stopping.
        negotiation_.timedOut();
        if (negotiation_.failure()) {
            loginFailed();
        }
    });
    echoTimer_.setSingleShot(true);
    connect(&echoTimer_, &QTimer::timeout, this, &IrcConnection::checkEchoes);
    // Started once so that the first refill in sendQueued measures from a valid point; open()
    // restarts it.
    allowanceClock_.start();
}

IrcConnection::~IrcConnection() {
    close();
}

void IrcConnection::open(const IrcSettings& settings) {
    // Any earlier connection is closed first, with QUIT if it was registered. The allowance starts
    // full, and never below 1, so the first sendBurst messages can leave at once.
    close();
    settings_ = settings;
    sendAllowance_ = std::max(1, settings_.sendBurst);
    allowanceClock_.restart();
    wanted_ = true;
    // Cleared so that the first problem of this session is emitted through problem().
    inOutage_ = false;
    lastProblem_.clear();
    nextRetryDelayMs_ = kFirstRetryMs;
    connectNow();
}

void IrcConnection::close(const QString& quitMessage) {
    // The Disconnected state is set only when something was open, so closing an idle connection
    // emits nothing.
    const bool wasWanted = wanted_;
    wanted_ = false;
    retryTimer_.stop();
    sendTimer_.stop();
    registrationTimer_.stop();
    livenessTimer_.stop();
    loginTimer_.stop();
    echoTimer_.stop();
    // Queued and echo-awaited messages are dropped here without messageNotDelivered.
    queue_.clear();
    awaitingEcho_.clear();
    retryDelayMs_ = 0;
    if (socket_) {
        if (registered_) {
            writeLine(IrcMessage::line("QUIT", {}, quitMessage.toUtf8()));
            // Hand the line to the system now: the process may end right after this.
            socket_->flush();
        }
        dropSocket();
    }
    registered_ = false;
    if (wasWanted) {
        setState(State::Disconnected);
    }
}

void IrcConnection::quit(const QString& quitMessage, int timeoutMs) {
    // Without a registered link there is nothing to say goodbye to. closed still arrives from the
    // event loop, as it does on the other path.
    if (!socket_ || !registered_) {
        close();
        QMetaObject::invokeMethod(this, &IrcConnection::closed, Qt::QueuedConnection);
        return;
    }
    QSslSocket* socket = socket_;
    // The socket is taken out of socket_ and cut off from this object's slots, so close() below
    // leaves it alone and its last lines and disconnect do not reach handle or connectionLost.
    socket_ = nullptr;
    socket->disconnect(this);
    // Written straight to the socket, since writeLine needs socket_, which is now null.
    socket->write(IrcMessage::line("QUIT", {}, quitMessage.toUtf8()));
    close();
    // What the server still says is of no interest; reading it lets it close the link.
    connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->readAll(); });
    // The server closing, an error and the timeout may each fire; the shared flag lets only the
    // first one finish. A disconnect followed later by the timeout emits closed once.
    const auto done = std::make_shared<bool>(false);
    const auto finish = [this, socket, done] {
        if (*done) {
            return;
        }
        *done = true;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        emit closed();
    };
    connect(socket, &QSslSocket::disconnected, this, finish);
    connect(socket, &QSslSocket::errorOccurred, this, finish);
    // The timer's context is the socket, so once finish has deleted it the pending timeout is
    // dropped as well.
    QTimer::singleShot(timeoutMs, socket, finish);
}

IrcConnection::MessageId IrcConnection::sendMessage(const QString& target, const QString& text,
                                                    Delivery delivery) {
    // 0 means refused: the connection is not wanted, the queue is full, or the target cannot form
    // a PRIVMSG line.
    if (!wanted_ || int(queue_.size()) >= kMaxQueuedMessages ||
        IrcMessage::line("PRIVMSG", {target.toUtf8()}).isEmpty()) {
        return 0;
    }
    const MessageId id = ++lastId_;
    // Only Confirmed messages are followed through echoes or given up on a drop.
    queue_.push_back({id, target, text, delivery == Delivery::Confirmed, {}});
    // Tried at once: if joined and allowance remains, the message leaves before this returns.
    sendQueued();
    return id;
}

int IrcConnection::msUntilSendAllowance(int count) const {
    const double interval = std::max(1, settings_.sendIntervalMs);
    const double burst = std::max(1, settings_.sendBurst);
    // The allowance is refilled as sendQueued would refill it, capped at the burst, and already
    // queued messages are subtracted. With interval 2000, burst 4, allowance 1 refilled 1000 ms
    // ago and one message queued, now is 0.5; asking for 2 gives (2 − 0.5) × 2000 = 3000 ms.
    const double now =
        std::min(burst, sendAllowance_ + double(allowanceClock_.elapsed()) / interval) -
        double(queue_.size());
    // Capped at the burst, so a request larger than the bucket waits only until the bucket is
    // full.
    const double wanted = std::min(burst, double(count));
    return now >= wanted ? 0 : int(std::ceil((wanted - now) * interval));
}

// The server puts our prefix before a line when it passes it on, and the line it passes on must
// still fit.
qsizetype IrcConnection::prefixRoom() const {
    // The 2 bytes are the prefix's leading colon and the space after it. Before our prefix is
    // known, nick "ann" takes 2 + 3 + 75 = 80 bytes.
    return 2 +
           (ownPrefix_.isEmpty() ? nick_.toUtf8().size() + kUnknownPrefixRoom : ownPrefix_.size());
}

qsizetype IrcConnection::maxTextBytes(const QString& target) const {
    // The frame "PRIVMSG  :\r\n" is 12 bytes plus the target, so "#bingo" makes 18. The result
    // never goes below 0.
    const qsizetype frame = QByteArrayLiteral("PRIVMSG  :\r\n").size() + target.toUtf8().size();
    return std::max<qsizetype>(0, IrcMessage::kMaxLineBytes - prefixRoom() - frame);
}

bool IrcConnection::sameName(const QString& a, const QString& b) {
    return lower(a) == lower(b);
}

void IrcConnection::connectNow() {
    if (!wanted_) {
        return;
    }
    // Everything learned from the previous server is forgotten, and the nick starts again from the
    // settings with no underscores.
    dropSocket();
    negotiation_ = IrcNegotiation();
    reader_.clear();
    registered_ = false;
    ownPrefix_.clear();
    isBot_ = false;
    botModeLetter_.clear();
    hasWhox_ = false;
    members_.clear();
    batches_.clear();
    nickBase_ = settings_.nick;
    nickSuffix_.clear();
    setNick(settings_.nick);
    setState(State::Connecting);

    // A fresh socket each try, owned by this object; the old one is handed to deleteLater by
    // dropSocket.
    socket_ = new QSslSocket(this);
    socket_->setReadBufferSize(kReadBufferBytes);
    connect(socket_, &QSslSocket::readyRead, this, &IrcConnection::onReadyRead);
    connect(socket_, &QSslSocket::disconnected, this, [this] {
        // A reason the server gave earlier (464, 465 or ERROR) wins over the generic message.
        connectionLost(pendingProblem_.isEmpty()
                           ? tr("The chat server %1 closed the connection.").arg(serverName())
                           : pendingProblem_);
    });
    connect(socket_, &QSslSocket::errorOccurred, this, &IrcConnection::onSocketError);
    pendingProblem_.clear();
    sslProblems_.clear();
    // Started before connecting, so a slow DNS lookup, TCP or TLS handshake also counts against
    // the 30 s.
    registrationTimer_.start(kRegistrationTimeoutMs);
    lastHeard_.start();
    if (settings_.secure) {
        // ignoreSslErrors is never called, so the handshake fails and onSocketError reports these
        // collected errors.
        connect(socket_, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            // Never ignored: a server that cannot prove who it is gets nothing from us.
            for (const QSslError& error : errors) {
                sslProblems_ << error.errorString();
            }
        });
        // Over TLS nothing is written before the handshake completes.
        connect(socket_, &QSslSocket::encrypted, this, &IrcConnection::onConnected);
        QSslConfiguration configuration = socket_->sslConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!settings_.extraCaCertificates.isEmpty()) {
            configuration.addCaCertificates(settings_.extraCaCertificates);
        }
        // A client certificate is used only together with its key; a null certificate sends none.
        if (!settings_.clientCertificate.certificate.isNull()) {
            configuration.setLocalCertificate(settings_.clientCertificate.certificate);
            configuration.setPrivateKey(settings_.clientCertificate.key);
        }
        socket_->setSslConfiguration(configuration);
        socket_->connectToHostEncrypted(settings_.host, settings_.port);
    } else {
        connect(socket_, &QSslSocket::connected, this, &IrcConnection::onConnected);
        socket_->connectToHost(settings_.host, settings_.port);
    }
}

void IrcConnection::dropSocket() {
    if (!socket_) {
        return;
    }
    // Slots are cut before the disconnect, so this socket's disconnected signal cannot run
    // connectionLost a second time. deleteLater keeps it alive if we are inside one of its own
    // signals.
    QSslSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    if (unsentBytes(*socket) > kMaxUnsentBytes) {
        // What the server does not read is thrown away at once, not kept until it does.
        socket->abort();
    } else {
        socket->disconnectFromHost();
    }
    socket->deleteLater();
}

void IrcConnection::onConnected() {
    // Servers that know capabilities hold the welcome until CAP END; others ignore the line.
    for (const QByteArray& line : negotiation_.begin(settings_.login, serverName())) {
        writeLine(line);
    }
    // PASS goes before NICK and USER, as registration expects.
    if (!settings_.password.isEmpty()) {
        writeLine(IrcMessage::line("PASS", {}, settings_.password.toUtf8()));
    }
    const QByteArray nickLine = IrcMessage::line("NICK", {nick_.toUtf8()});
    // An empty line means the nick itself is unusable; retrying cannot help, so trying stops.
    if (nickLine.isEmpty()) {
        stopTrying(tr("\"%1\" cannot be a nick on IRC.").arg(nick_));
        return;
    }
    writeLine(nickLine);
    writeLine(IrcMessage::line("USER", {settings_.userName.toUtf8(), "0", "*"},
                               settings_.realName.toUtf8()));
}

void IrcConnection::onReadyRead() {
    // handle may drop the socket (connectionLost, stopTrying). Comparing with the captured pointer
    // stops both loops, so no line from a dead link is handled.
    QSslSocket* const socket = socket_;
    while (socket == socket_ && socket->bytesAvailable() > 0) {
        reader_.append(socket->read(kReadChunkBytes));
        // Any bytes count as life, and a new ping is allowed after the next silence.
        lastHeard_.start();
        pingSent_ = false;
        while (socket == socket_) {
            const std::optional<QByteArray> line = reader_.nextLine();
            if (!line) {
                break;
            }
            // Lines that do not parse are skipped without comment.
            if (const std::optional<IrcMessage> message = IrcMessage::parse(*line)) {
                handle(*message);
            }
        }
    }
}

void IrcConnection::onSocketError(QAbstractSocket::SocketError error) {
    if (!socket_) {
        return;
    }
    // The most telling reason wins: certificate problems, then the reason the server gave before
    // closing, then lost or never connected, depending on registration.
    QString description;
    if (!sslProblems_.isEmpty()) {
        description = tr("The chat server %1 could not prove that it is who it claims to be: %2.")
                          .arg(serverName(), sslProblems_.join(QStringLiteral("; ")));
    } else if (error == QAbstractSocket::RemoteHostClosedError && !pendingProblem_.isEmpty()) {
        description = pendingProblem_;
    } else if (registered_) {
        description = tr("The connection to the chat server %1 was lost: %2.")
                          .arg(serverName(), socket_->errorString());
    } else {
        description = tr("Could not connect to the chat server %1: %2.")
                          .arg(serverName(), socket_->errorString());
    }
    connectionLost(description);
}

void IrcConnection::handle(const IrcMessage& message) {
    // Lines of an ignored batch are dropped before anything else, negotiation included.
    if (inIgnoredBatch(message)) {
        return;
    }
    const QByteArray& command = message.command;
    negotiate(message);
    // negotiate can end the connection through loginFailed; nothing more is done on a dropped
    // link.
    if (!socket_) {
        return;
    }
    // The member table is updated before the events below are emitted, so their handlers see it
    // current.
    followMembers(message);
    if (command == "PING") {
        writeLine(IrcMessage::line("PONG", {}, message.parameter(0)));
    } else if (command == "001") {
        // The welcome's first parameter is the nick the server actually gave us.
        registered(decodeIrcText(message.parameter(0)));
    } else if (command == "005") {
        readServerSupport(message);
    } else if (command == "MODE" || command == "221") {
        readOwnModes(message);
    } else if (command == "433" || command == "432" || command == "437") {
        // Nick errors after registration are ignored; nickRefused only walks the first nick
        // choice.
        if (!registered_) {
            nickRefused(command == "432");
        }
    } else if (command == "464" || command == "465") {
        // Kept until the socket closes or errors, which then reports it.
        pendingProblem_ = tr("The chat server %1 refused us: %2")
                              .arg(serverName(), decodeIrcText(message.lastParameter()));
    } else if (command == "ERROR") {
        // An ERROR does not overwrite a refusal reason already kept.
        if (pendingProblem_.isEmpty()) {
            pendingProblem_ = tr("The chat server %1 closed the connection: %2")
                                  .arg(serverName(), decodeIrcText(message.parameter(0)));
        }
    } else if (command == "NICK") {
        const QString oldNick = decodeIrcText(message.nick());
        const QString newNick = decodeIrcText(message.parameter(0));
        if (isOurNick(oldNick)) {
            setNick(newNick);
        } else if (!newNick.isEmpty()) {
            // The server tells us only of people who share a channel with us: ours.
            emit memberRenamed(oldNick, newNick);
        }
    } else if (command == "JOIN") {
        const QString nick = decodeIrcText(message.nick());
        if (isOurChannel(decodeIrcText(message.parameter(0)))) {
            if (isOurNick(nick)) {
                // The prefix of our own JOIN is our full prefix, which prefixRoom then uses
                // instead of a guess.
                joined(message.prefix);
            } else {
                emit memberJoined(nick);
            }
        }
    } else if (command == "PART" || command == "KICK") {
        const bool kick = command == "KICK";
        const bool us = kick ? isOurNick(decodeIrcText(message.parameter(1)))
                             : isOurNick(decodeIrcText(message.nick()));
        // Only a removal while joined counts. The state steps back to Connected, and the retry
        // timer rejoins, since the link stays registered.
        if (us && isOurChannel(decodeIrcText(message.parameter(0))) && state_ == State::Joined) {
            setState(State::Connected);
            report(kick ? tr("%1 removed us from %2.")
                              .arg(decodeIrcText(message.nick()), settings_.channel)
                        : tr("We were taken out of %1.").arg(settings_.channel));
            scheduleRetry();
        }
    } else if (command == "403" || command == "405" || command == "471" || command == "473" ||
               command == "474" || command == "475" || command == "477") {
        // Join errors after joining are ignored; before it, the join is retried with growing
        // delays.
        if (state_ != State::Joined) {
            report(tr("Could not join %1: %2")
                       .arg(settings_.channel, decodeIrcText(message.lastParameter())));
            scheduleRetry();
        }
    } else if (command == "PRIVMSG") {
        handlePrivateMessage(message);
    }
}

void IrcConnection::negotiate(const IrcMessage& message) {
    // loggedIn is emitted only when the account changes to a non-empty one.
    const QString accountBefore = negotiation_.account();
    for (const QByteArray& line : negotiation_.handle(message)) {
        writeLine(line);
    }
    if (negotiation_.failure()) {
        loginFailed();
        return;
    }
    if (!negotiation_.isLoggingIn()) {
        loginTimer_.stop();
    } else if (!loginTimer_.isActive()) {
        loginTimer_.start(kLoginTimeoutMs);
    }
    if (negotiation_.account() != accountBefore && !negotiation_.account().isEmpty()) {
        emit loggedIn(negotiation_.account());
    }
}

void IrcConnection::loginFailed() {
    // Callers check failure() first, so it is set here.
    const IrcNegotiation::Failure failure = *negotiation_.failure();
    loginTimer_.stop();
    // A final failure stops trying altogether; any other drops the connection and retries.
    if (failure.final) {
        stopTrying(failure.description);
    } else {
        connectionLost(failure.description);
    }
}

bool IrcConnection::inIgnoredBatch(const IrcMessage& message) {
    const std::optional<QString> batch = message.tag("batch");
    // BATCH lines themselves are always swallowed. "BATCH +a chathistory" marks a as ignored, and
    // "BATCH +b netsplit" tagged batch=a is ignored too, because its parent is. Past
    // kMaxOpenBatches a new batch is not recorded, so its lines count as ignored.
    if (message.command == "BATCH") {
        const QByteArray reference = message.parameter(0);
        const QByteArray name = reference.mid(1);
        if (reference.startsWith('+') && !name.isEmpty() && batches_.size() < kMaxOpenBatches) {
            // What a batch passed over holds is passed over too.
            const bool read = kLiveBatches.contains(message.parameter(1)) &&
                              (!batch || batches_.value(batch->toUtf8(), false));
            batches_.insert(name, read);
        } else if (reference.startsWith('-')) {
            batches_.remove(name);
        }
        return true;
    }
    // A reference never opened reads as ignored.
    return batch && !batches_.value(batch->toUtf8(), false);
}

void IrcConnection::readServerSupport(const IrcMessage& message) {
    // "005 nick TOKEN TOKEN=value ... :are supported by this server"
    for (qsizetype i = 1; i + 1 < message.parameters.size(); ++i) {
        const QByteArray& token = message.parameters.at(i);
        if (token == "WHOX" || token.startsWith("WHOX=")) {
            hasWhox_ = true;
        } else if (token.startsWith("BOT=") && token.size() == 5 && botModeLetter_.isEmpty() &&
                   std::isalpha(static_cast<unsigned char>(token.at(4)))) {
            botModeLetter_ = token.mid(4);
            if (settings_.botMode) {
                writeLine(IrcMessage::line("MODE", {nick_.toUtf8(), '+' + botModeLetter_}));
            }
        }
    }
}

void IrcConnection::readOwnModes(const IrcMessage& message) {
    // "MODE nick :+iB", or the answer to a question about our modes, "221 nick +iB".
    if (botModeLetter_.isEmpty() || !isOurNick(decodeIrcText(message.parameter(0))) ||
        message.parameters.size() < 2) {
        return;
    }
    // Walked in order, so the last sign before the letter wins: with letter B, "+B-B" leaves us
    // not a bot. botModeSet is emitted only on the change to bot.
    bool adding = true;
    bool bot = isBot_;
    for (const char c : message.parameter(1)) {
        if (c == '+' || c == '-') {
            adding = c == '+';
        } else if (c == botModeLetter_.front()) {
            bot = adding;
        }
    }
    if (bot != isBot_) {
        isBot_ = bot;
        if (bot) {
            emit botModeSet();
        }
    }
}

void IrcConnection::followMembers(const IrcMessage& message) {
    const QByteArray& command = message.command;
    const QString nick = lower(decodeIrcText(message.nick()));
    const auto add = [this](const QString& member, const QString& account) {
        // At kMaxMembers no new nick is added, but known ones can still be updated.
        if (members_.size() < kMaxMembers || members_.contains(member)) {
            members_.insert(member, account);
        }
    };
    // "*" and WHOX's "0" say: logged in to none.
    const auto accountIn = [](const QByteArray& account) {
        return account == "*" || account == "0" ? QString() : decodeIrcText(account);
    };
    const bool ourChannel = isOurChannel(decodeIrcText(message.parameter(0)));
    if (command == "JOIN" && ourChannel) {
        if (isOurNick(nick)) {
            // Our own join clears the table; the names list that follows refills it.
            members_.clear();
        } else {
            // With extended-join, a JOIN's second parameter is the joiner's account.
            add(nick, isEnabled("extended-join") ? accountIn(message.parameter(1)) : QString());
        }
    } else if (command == "353" && isOurChannel(decodeIrcText(message.parameter(2)))) {
        // "353 us = #channel :@Sam +Ann Bea", each nick after its status in the channel.
        for (const QByteArray& name : message.lastParameter().split(' ')) {
            // "@Sam" becomes "sam". A name already known keeps the account it has.
            const QString member = lower(decodeIrcText(name)).remove(kStatusPrefixes);
            if (!member.isEmpty() && !members_.contains(member)) {
                add(member, QString());
            }
        }
    } else if (command == "366" && isOurChannel(decodeIrcText(message.parameter(1)))) {
        emit channelMembersListed();
    } else if (command == "ACCOUNT" && members_.contains(nick)) {
        members_.insert(nick, accountIn(message.parameter(0)));
    } else if (command == "NICK") {
        // A renamed member keeps its account under the new folded nick.
        if (const auto found = members_.constFind(nick); found != members_.cend()) {
            const QString account = *found;
            members_.remove(nick);
            add(lower(decodeIrcText(message.parameter(0))), account);
        }
    } else if (command == "QUIT" || (command == "PART" && ourChannel)) {
        members_.remove(nick);
    } else if (command == "KICK" && ourChannel) {
        members_.remove(lower(decodeIrcText(message.parameter(1))));
    } else if (command == "354" && message.parameter(1) == kWhoxToken &&
               message.parameters.size() >= 4) {
        // "354 us 152 nick account", our question's answer for one member.
        add(lower(decodeIrcText(message.parameter(2))), accountIn(message.parameter(3)));
    }
}

bool IrcConnection::isInChannel(const QString& nick) const {
    // False while not joined, even if the table still holds names from before.
    return isJoined() && members_.contains(lower(nick));
}

QString IrcConnection::accountOf(const IrcMessage& message) const {
    // A tag always wins. The table is used only where the server keeps it current through
    // extended-join and account-notify, and has no account tags.
    if (const std::optional<QString> tagged = message.tag("account")) {
        return *tagged;
    }
    if (isEnabled("account-tag") || !isEnabled("extended-join") || !isEnabled("account-notify")) {
        // Tagged or not known: an untagged message comes from someone logged in to none.
        return QString();
    }
    return members_.value(lower(decodeIrcText(message.nick())));
}

void IrcConnection::handlePrivateMessage(const IrcMessage& message) {
    // Needs both the target and the text.
    if (message.parameters.size() < 2) {
        return;
    }
    IrcChatMessage chat;
    chat.nick = decodeIrcText(message.nick());
    chat.target = decodeIrcText(message.parameter(0));
    chat.account = accountOf(message);
    if (const std::optional<QString> time = message.tag("time")) {
        // Server time is read as ISO with milliseconds and kept in UTC.
        chat.serverTime = QDateTime::fromString(*time, Qt::ISODateWithMs).toUTC();
    }
    QByteArray text = message.parameter(1);
    if (text.startsWith('\x01')) {
        // A CTCP request; of those only an action is something said in the chat.
        text.remove(0, 1);
        if (text.endsWith('\x01')) {
            text.chop(1);
        }
        if (!text.startsWith(kAction) ||
            (text.size() > kAction.size() && text.at(kAction.size()) != ' ')) {
            return;
        }
        text.remove(0, kAction.size() + 1);
        chat.action = true;
    }
    chat.text = decodeIrcText(text);
    // With echo-message our lines come back from the server; they settle what awaits an echo and
    // are shown from this copy.
    if (isOurNick(chat.nick) && isEnabled("echo-message")) {
        // Our own message, as the server passed it on.
        chat.kind = isOurChannel(chat.target) ? IrcChatMessage::Kind::OwnChannel
                                              : IrcChatMessage::Kind::OwnPrivate;
        echoed(chat);
        emit chatMessage(chat);
        return;
    }
    // Messages to any other target are not ours to show.
    if (isOurChannel(chat.target)) {
        chat.kind = IrcChatMessage::Kind::Channel;
    } else if (isOurNick(chat.target)) {
        chat.kind = IrcChatMessage::Kind::Private;
    } else {
        return;
    }
    emit chatMessage(chat);
}

void IrcConnection::echoed(const IrcChatMessage& own) {
    const auto sameTarget = [&](const Outgoing& waiting) {
        return sameName(waiting.target, own.target);
    };
    // Echoes come in the order the messages left; a server may have changed the text a little.
    auto match = std::find_if(awaitingEcho_.begin(), awaitingEcho_.end(), [&](const Outgoing& w) {
        return sameTarget(w) && w.text == own.text;
    });
    if (match == awaitingEcho_.end()) {
        match = std::find_if(awaitingEcho_.begin(), awaitingEcho_.end(), sameTarget);
    }
    if (match == awaitingEcho_.end()) {
        return;
    }
    const MessageId id = match->id;
    awaitingEcho_.erase(match);
    emit messageDelivered(id);
}

void IrcConnection::checkEchoes() {
    // The front is always the oldest, since messages are appended as they leave; every expired one
    // is given up in order.
    while (!awaitingEcho_.empty() && awaitingEcho_.front().sent.elapsed() >= kEchoTimeoutMs) {
        const MessageId id = awaitingEcho_.front().id;
        awaitingEcho_.pop_front();
        emit messageNotDelivered(id);
    }
    if (!awaitingEcho_.empty()) {
        // Re-armed for what remains of the new front's time, at least 1 ms.
        echoTimer_.start(
            int(std::max<qint64>(1, kEchoTimeoutMs - awaitingEcho_.front().sent.elapsed())));
    }
}

void IrcConnection::loseUnconfirmed() {
    // Without echoes nothing is followed: what waits in the queue leaves on the next connection.
    if (!isEnabled("echo-message")) {
        return;
    }
    echoTimer_.stop();
    QList<MessageId> lost;
    for (const Outgoing& waiting : awaitingEcho_) {
        lost << waiting.id;
    }
    awaitingEcho_.clear();
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->confirmed) {
            lost << it->id;
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (const MessageId id : lost) {
        emit messageNotDelivered(id);
    }
}

void IrcConnection::registered(const QString& nick) {
    // The negotiation may turn the welcome itself into a failure, and then registration does not
    // count.
    negotiation_.welcomed();
    if (negotiation_.failure()) {
        loginFailed();
        return;
    }
    registered_ = true;
    registrationTimer_.stop();
    livenessTimer_.start();
    if (!nick.isEmpty()) {
        setNick(nick);
    }
    setState(State::Connected);
    // The join follows the welcome at once.
    joinChannel();
}

void IrcConnection::joinChannel() {
    const QByteArray line = IrcMessage::line("JOIN", {settings_.channel.toUtf8()});
    // An empty line means the channel name is unusable, so trying stops.
    if (line.isEmpty()) {
        stopTrying(tr("\"%1\" cannot be a channel on IRC.").arg(settings_.channel));
        return;
    }
    writeLine(line);
}

void IrcConnection::joined(const QByteArray& ownPrefix) {
    ownPrefix_ = ownPrefix;
    // A successful join resets the backoff and the last problem.
    nextRetryDelayMs_ = kFirstRetryMs;
    lastProblem_.clear();
    // The WHO query is sent only where the member table supplies accounts, as in accountOf.
    if (hasWhox_ && !isEnabled("account-tag") && isEnabled("extended-join") &&
        isEnabled("account-notify")) {
        // The accounts of those who were there before us.
        writeLine(IrcMessage::line("WHO", {settings_.channel.toUtf8(), "%tna," + kWhoxToken}));
    }
    setState(State::Joined);
    // recovered comes once for each outage that report started.
    if (inOutage_) {
        inOutage_ = false;
        emit recovered();
    }
    // Messages held while not joined start leaving now.
    sendQueued();
}

void IrcConnection::nickRefused(bool malformed) {
    // A malformed first nick is the settings' fault. A malformed nick after underscores loses a
    // letter of its base, keeping the underscores. A taken nick gains an underscore, up to 9, and
    // then the whole connection is retried later. With "ann" taken we try "ann_", then "ann__"; a
    // 432 on that gives "an__".
    if (malformed && nickSuffix_.isEmpty()) {
        stopTrying(tr("The chat server does not accept \"%1\" as a nick.").arg(nickBase_));
        return;
    }
    if (malformed) {
        // Most likely too long once an underscore was added: give up a letter instead.
        if (nickBase_.size() <= 1) {
            stopTrying(tr("The chat server does not accept \"%1\" as a nick.").arg(nick_));
            return;
        }
        nickBase_.chop(1);
    } else if (nickSuffix_.size() >= kMaxNickSuffix) {
        connectionLost(tr("The nick \"%1\" and the ones made from it are all taken on %2.")
                           .arg(settings_.nick, serverName()));
        return;
    } else {
        nickSuffix_ += u'_';
    }
    setNick(nickBase_ + nickSuffix_);
    writeLine(IrcMessage::line("NICK", {nick_.toUtf8()}));
}

void IrcConnection::connectionLost(const QString& description) {
    // Ignored once dropped or closed, so a disconnect and an error on the same socket are handled
    // once.
    if (!wanted_ || !socket_) {
        return;
    }
    dropSocket();
    registered_ = false;
    registrationTimer_.stop();
    livenessTimer_.stop();
    loginTimer_.stop();
    sendTimer_.stop();
    // The next try is planned before anyone hears of the drop, so they can tell when it comes.
    scheduleRetry();
    setState(State::Disconnected);
    // Lost messages are reported after the state is Disconnected, so their handlers see the link
    // down.
    loseUnconfirmed();
    report(description);
}

void IrcConnection::stopTrying(const QString& description) {
    // Trying again cannot help: the settings themselves are wrong.
    report(description);
    close();
}

void IrcConnection::report(const QString& description) {
    // The last problem is always kept, but problem() fires once per outage, until a join or open()
    // ends it.
    lastProblem_ = description;
    if (!inOutage_) {
        inOutage_ = true;
        emit problem(description);
    }
}

void IrcConnection::scheduleRetry() {
    if (!wanted_) {
        return;
    }
    // The delays double: with a first delay d the tries wait d, 2d, 4d and so on, up to
    // kLongestRetryMs.
    retryDelayMs_ = nextRetryDelayMs_;
    nextRetryDelayMs_ = std::min(nextRetryDelayMs_ * 2, kLongestRetryMs);
    retryTimer_.start(retryDelayMs_);
}

void IrcConnection::checkLiveness() {
    if (!socket_ || !registered_) {
        return;
    }
    const qint64 silence = lastHeard_.elapsed();
    if (silence >= 2 * kSilenceBeforePingMs) {
        connectionLost(tr("The chat server %1 stopped answering.").arg(serverName()));
    } else if (silence >= kSilenceBeforePingMs && !pingSent_) {
        pingSent_ = true;
        writeLine(IrcMessage::line("PING", {}, QByteArrayLiteral("bingocard")));
    }
}

void IrcConnection::setState(State state) {
    // Emitted only on a real change, so repeated calls are quiet.
    if (state_ != state) {
        state_ = state;
        emit stateChanged(state);
    }
}

void IrcConnection::setNick(const QString& nick) {
    if (nick_ != nick) {
        nick_ = nick;
        emit nickChanged(nick);
    }
}

void IrcConnection::writeLine(const QByteArray& line) {
    // Empty lines, which line() gives for refused input, are dropped. A write that pushes the
    // backlog over the limit drops the connection, so callers must check socket_ afterwards.
    if (!socket_ || line.isEmpty()) {
        return;
    }
    socket_->write(line);
    if (unsentBytes(*socket_) > kMaxUnsentBytes) {
        connectionLost(tr("The chat server %1 stopped reading what we send.").arg(serverName()));
    }
}

void IrcConnection::sendQueued() {
    if (state_ != State::Joined) {
        return;
    }
    const double interval = std::max(1, settings_.sendIntervalMs);
    const double burst = std::max(1, settings_.sendBurst);
    // A token bucket: one token per interval, held up to the burst, one per message. With interval
    // 2000 and burst 3, after 5 s idle three messages leave at once and the fourth waits.
    sendAllowance_ = std::min(burst, sendAllowance_ + allowanceClock_.restart() / interval);
    while (!queue_.empty() && sendAllowance_ >= 1.0) {
        const Outgoing outgoing = queue_.front();
        queue_.pop_front();
        sendAllowance_ -= 1.0;
        const QByteArray target = outgoing.target.toUtf8();
        // The room for our prefix is kept so the relayed line still fits. The text is taken back
        // out of the built line below, so what is recorded is what actually left.
        const QByteArray line = IrcMessage::line("PRIVMSG", {target}, outgoing.text.toUtf8(),
                                                 IrcMessage::kMaxLineBytes - prefixRoom());
        if (line.isEmpty()) {
            // A message whose line cannot be built is dropped, and its token is still spent.
            continue;
        }
        writeLine(line);
        if (!socket_) {
            // The server stopped reading. A followed message is given up as the rest were, so
            // that its sender decides whether it still matters; any other waits for the next
            // connection.
            if (outgoing.confirmed && isEnabled("echo-message")) {
                emit messageNotDelivered(outgoing.id);
            } else {
                queue_.push_front(outgoing);
            }
            return;
        }
        // "PRIVMSG " is 8 bytes and " :" 2 more, and the last 2 bytes are \r\n; for target "ann"
        // the text starts at byte 13.
        const qsizetype textStart = QByteArrayLiteral("PRIVMSG ").size() + target.size() + 2;
        const QString sentText =
            decodeIrcText(QByteArrayView(line).sliced(textStart, line.size() - textStart - 2));
        // With echoes there is no local copy; unconfirmed messages are not followed either.
        if (isEnabled("echo-message")) {
            // The echo shows it, as the server passed it on.
            if (outgoing.confirmed) {
                awaitWithEcho(outgoing, sentText);
            }
            continue;
        }
        IrcChatMessage own;
        own.kind = isOurChannel(outgoing.target) ? IrcChatMessage::Kind::OwnChannel
                                                 : IrcChatMessage::Kind::OwnPrivate;
        own.nick = nick_;
        own.target = outgoing.target;
        own.text = sentText;
        emit chatMessage(own);
    }
    if (!queue_.empty()) {
        // Waits until the allowance reaches 1: at 0.25 with interval 2000 that is 1500 ms.
        const int wait = int(std::ceil((1.0 - sendAllowance_) * interval));
        sendTimer_.start(std::max(wait, 1));
    }
}

void IrcConnection::awaitWithEcho(const Outgoing& outgoing, const QString& sentText) {
    Outgoing waiting = outgoing;
    // The text as sent is kept, since echoed matches against it.
    waiting.text = sentText;
    waiting.sent.start();
    awaitingEcho_.push_back(waiting);
    // At most kMaxQueuedMessages are followed; a newer one pushes the oldest out as not delivered.
    if (int(awaitingEcho_.size()) > kMaxQueuedMessages) {
        const MessageId oldest = awaitingEcho_.front().id;
        awaitingEcho_.pop_front();
        emit messageNotDelivered(oldest);
    }
    // Started only when idle; checkEchoes re-arms it for whatever is then oldest.
    if (!echoTimer_.isActive()) {
        echoTimer_.start(kEchoTimeoutMs);
    }
}
