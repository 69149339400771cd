// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_connection.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Qt keeps what the socket reads in a buffer of its own; this bounds it, and the line reader
// bounds each line, so a server sending without end costs no more than this.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr qint64 kReadChunkBytes = 4096;
// A server that takes longer than this to welcome us is given up on, and tried again later.
constexpr int kRegistrationTimeoutMs = 30000;
// After this much silence we ask the server whether it is still there, and after as long again
// without an answer the connection counts as dropped.
constexpr int kSilenceBeforePingMs = 120000;
constexpr int kLivenessCheckMs = 30000;
// A nick taken again and again gets at most this many underscores before we try later instead.
constexpr int kMaxNickSuffix = 9;
// Room for the longest user name and host name a server puts before our nick when it relays
// a line of ours, as long as we have not seen our own prefix.
constexpr qsizetype kUnknownPrefixRoom = 1 + 10 + 1 + 63;

const QByteArray kAction = QByteArrayLiteral("ACTION");

// Over TLS, what is already encrypted waits in a buffer of its own.
qint64 unsentBytes(const QSslSocket& socket) {
    return socket.bytesToWrite() + socket.encryptedBytesToWrite();
}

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
    return QStringLiteral("%1 (port %2)").arg(settings_.host).arg(settings_.port);
}

IrcConnection::IrcConnection(QObject* parent) : QObject(parent) {
    qRegisterMetaType<IrcChatMessage>();
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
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
    connect(&registrationTimer_, &QTimer::timeout, this,
            [this] { connectionLost(tr("The chat server %1 did not answer.").arg(serverName())); });
    livenessTimer_.setInterval(kLivenessCheckMs);
    connect(&livenessTimer_, &QTimer::timeout, this, &IrcConnection::checkLiveness);
    allowanceClock_.start();
}

IrcConnection::~IrcConnection() {
    close();
}

void IrcConnection::open(const IrcSettings& settings) {
    close();
    settings_ = settings;
    sendAllowance_ = std::max(1, settings_.sendBurst);
    allowanceClock_.restart();
    wanted_ = true;
    inOutage_ = false;
    lastProblem_.clear();
    nextRetryDelayMs_ = kFirstRetryMs;
    connectNow();
}

void IrcConnection::close(const QString& quitMessage) {
    const bool wasWanted = wanted_;
    wanted_ = false;
    retryTimer_.stop();
    sendTimer_.stop();
    registrationTimer_.stop();
    livenessTimer_.stop();
    queue_.clear();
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
    if (!socket_ || !registered_) {
        close();
        QMetaObject::invokeMethod(this, &IrcConnection::closed, Qt::QueuedConnection);
        return;
    }
    QSslSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    socket->write(IrcMessage::line("QUIT", {}, quitMessage.toUtf8()));
    close();
    // What the server still says is of no interest; reading it lets it close the link.
    connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->readAll(); });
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
    QTimer::singleShot(timeoutMs, socket, finish);
}

bool IrcConnection::sendMessage(const QString& target, const QString& text) {
    if (!wanted_ || int(queue_.size()) >= kMaxQueuedMessages ||
        IrcMessage::line("PRIVMSG", {target.toUtf8()}).isEmpty()) {
        return false;
    }
    queue_.push_back({target, text});
    sendQueued();
    return true;
}

int IrcConnection::msUntilSendAllowance(int count) const {
    const double interval = std::max(1, settings_.sendIntervalMs);
    const double burst = std::max(1, settings_.sendBurst);
    const double now =
        std::min(burst, sendAllowance_ + double(allowanceClock_.elapsed()) / interval) -
        double(queue_.size());
    const double wanted = std::min(burst, double(count));
    return now >= wanted ? 0 : int(std::ceil((wanted - now) * interval));
}

// The server puts our prefix before a line when it passes it on, and the line it passes on must
// still fit.
qsizetype IrcConnection::prefixRoom() const {
    return 2 +
           (ownPrefix_.isEmpty() ? nick_.toUtf8().size() + kUnknownPrefixRoom : ownPrefix_.size());
}

qsizetype IrcConnection::maxTextBytes(const QString& target) const {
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
    dropSocket();
    reader_.clear();
    registered_ = false;
    ownPrefix_.clear();
    nickBase_ = settings_.nick;
    nickSuffix_.clear();
    setNick(settings_.nick);
    setState(State::Connecting);

    socket_ = new QSslSocket(this);
    socket_->setReadBufferSize(kReadBufferBytes);
    connect(socket_, &QSslSocket::readyRead, this, &IrcConnection::onReadyRead);
    connect(socket_, &QSslSocket::disconnected, this, [this] {
        connectionLost(pendingProblem_.isEmpty()
                           ? tr("The chat server %1 closed the connection.").arg(serverName())
                           : pendingProblem_);
    });
    connect(socket_, &QSslSocket::errorOccurred, this, &IrcConnection::onSocketError);
    pendingProblem_.clear();
    sslProblems_.clear();
    registrationTimer_.start(kRegistrationTimeoutMs);
    lastHeard_.start();
    if (settings_.secure) {
        connect(socket_, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            // Never ignored: a server that cannot prove who it is gets nothing from us.
            for (const QSslError& error : errors) {
                sslProblems_ << error.errorString();
            }
        });
        connect(socket_, &QSslSocket::encrypted, this, &IrcConnection::onConnected);
        QSslConfiguration configuration = socket_->sslConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!settings_.extraCaCertificates.isEmpty()) {
            configuration.addCaCertificates(settings_.extraCaCertificates);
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
    if (!settings_.password.isEmpty()) {
        writeLine(IrcMessage::line("PASS", {}, settings_.password.toUtf8()));
    }
    const QByteArray nickLine = IrcMessage::line("NICK", {nick_.toUtf8()});
    if (nickLine.isEmpty()) {
        stopTrying(tr("\"%1\" cannot be a nick on IRC.").arg(nick_));
        return;
    }
    writeLine(nickLine);
    writeLine(IrcMessage::line("USER", {settings_.userName.toUtf8(), "0", "*"},
                               settings_.realName.toUtf8()));
}

void IrcConnection::onReadyRead() {
    QSslSocket* const socket = socket_;
    while (socket == socket_ && socket->bytesAvailable() > 0) {
        reader_.append(socket->read(kReadChunkBytes));
        lastHeard_.start();
        pingSent_ = false;
        while (socket == socket_) {
            const std::optional<QByteArray> line = reader_.nextLine();
            if (!line) {
                break;
            }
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
    const QByteArray& command = message.command;
    if (command == "PING") {
        writeLine(IrcMessage::line("PONG", {}, message.parameter(0)));
    } else if (command == "001") {
        registered(decodeIrcText(message.parameter(0)));
    } else if (command == "433" || command == "432" || command == "437") {
        if (!registered_) {
            nickRefused(command == "432");
        }
    } else if (command == "464" || command == "465") {
        pendingProblem_ =
            tr("The chat server %1 refused us: %2")
                .arg(serverName(),
                     decodeIrcText(message.parameters.value(message.parameters.size() - 1)));
    } else if (command == "ERROR") {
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
                joined(message.prefix);
            } else {
                emit memberJoined(nick);
            }
        }
    } else if (command == "PART" || command == "KICK") {
        const bool kick = command == "KICK";
        const bool us = kick ? isOurNick(decodeIrcText(message.parameter(1)))
                             : isOurNick(decodeIrcText(message.nick()));
        if (us && isOurChannel(decodeIrcText(message.parameter(0))) && state_ == State::Joined) {
            setState(State::Connected);
            report(kick ? tr("%1 removed us from %2.")
                              .arg(decodeIrcText(message.nick()), settings_.channel)
                        : tr("We were taken out of %1.").arg(settings_.channel));
            scheduleRetry();
        }
    } else if (command == "403" || command == "405" || command == "471" || command == "473" ||
               command == "474" || command == "475" || command == "477") {
        if (state_ != State::Joined) {
            report(tr("Could not join %1: %2")
                       .arg(settings_.channel, decodeIrcText(message.parameters.value(
                                                   message.parameters.size() - 1))));
            scheduleRetry();
        }
    } else if (command == "PRIVMSG") {
        handlePrivateMessage(message);
    }
}

void IrcConnection::handlePrivateMessage(const IrcMessage& message) {
    if (message.parameters.size() < 2) {
        return;
    }
    IrcChatMessage chat;
    chat.nick = decodeIrcText(message.nick());
    chat.target = decodeIrcText(message.parameter(0));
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
    if (isOurChannel(chat.target)) {
        chat.kind = IrcChatMessage::Kind::Channel;
    } else if (isOurNick(chat.target)) {
        chat.kind = IrcChatMessage::Kind::Private;
    } else {
        return;
    }
    emit chatMessage(chat);
}

void IrcConnection::registered(const QString& nick) {
    registered_ = true;
    registrationTimer_.stop();
    livenessTimer_.start();
    if (!nick.isEmpty()) {
        setNick(nick);
    }
    setState(State::Connected);
    joinChannel();
}

void IrcConnection::joinChannel() {
    const QByteArray line = IrcMessage::line("JOIN", {settings_.channel.toUtf8()});
    if (line.isEmpty()) {
        stopTrying(tr("\"%1\" cannot be a channel on IRC.").arg(settings_.channel));
        return;
    }
    writeLine(line);
}

void IrcConnection::joined(const QByteArray& ownPrefix) {
    ownPrefix_ = ownPrefix;
    nextRetryDelayMs_ = kFirstRetryMs;
    lastProblem_.clear();
    setState(State::Joined);
    if (inOutage_) {
        inOutage_ = false;
        emit recovered();
    }
    sendQueued();
}

void IrcConnection::nickRefused(bool malformed) {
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
    if (!wanted_ || !socket_) {
        return;
    }
    dropSocket();
    registered_ = false;
    registrationTimer_.stop();
    livenessTimer_.stop();
    sendTimer_.stop();
    // The next try is planned before anyone hears of the drop, so they can tell when it comes.
    scheduleRetry();
    setState(State::Disconnected);
    report(description);
}

void IrcConnection::stopTrying(const QString& description) {
    // Trying again cannot help: the settings themselves are wrong.
    report(description);
    close();
}

void IrcConnection::report(const QString& description) {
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
    sendAllowance_ = std::min(burst, sendAllowance_ + allowanceClock_.restart() / interval);
    while (!queue_.empty() && sendAllowance_ >= 1.0) {
        const Outgoing outgoing = queue_.front();
        queue_.pop_front();
        sendAllowance_ -= 1.0;
        const QByteArray target = outgoing.target.toUtf8();
        const QByteArray line = IrcMessage::line("PRIVMSG", {target}, outgoing.text.toUtf8(),
                                                 IrcMessage::kMaxLineBytes - prefixRoom());
        if (line.isEmpty()) {
            continue;
        }
        writeLine(line);
        if (!socket_) {
            // The server stopped reading: the message waits for the next connection.
            queue_.push_front(outgoing);
            return;
        }
        const qsizetype textStart = QByteArrayLiteral("PRIVMSG ").size() + target.size() + 2;
        IrcChatMessage own;
        own.kind = isOurChannel(outgoing.target) ? IrcChatMessage::Kind::OwnChannel
                                                 : IrcChatMessage::Kind::OwnPrivate;
        own.nick = nick_;
        own.target = outgoing.target;
        own.text =
            decodeIrcText(QByteArrayView(line).sliced(textStart, line.size() - textStart - 2));
        emit chatMessage(own);
    }
    if (!queue_.empty()) {
        const int wait = int(std::ceil((1.0 - sendAllowance_) * interval));
        sendTimer_.start(std::max(wait, 1));
    }
}
