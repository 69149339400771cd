// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/client_certificate.h"
#include "irc/irc_message.h"
#include "irc/irc_negotiation.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>

class QSslSocket;

// Where and as whom to connect.
struct IrcSettings {
    QString host;
    quint16 port = 6667;
    bool secure = false; // TLS, with the server's certificate verified
    QString nick;
    QString channel;  // with its "#"
    QString password; // sent as PASS when not empty; kept in memory only
    QString userName = QStringLiteral("bingocard");
    QString realName = QStringLiteral("bingocard");
    // Certificates to trust beside the system's, for a server with a certificate of its own.
    QList<QSslCertificate> extraCaCertificates;
    // The server's allowance: messages that may leave at once, then one every sendIntervalMs.
    static constexpr int kDefaultSendBurst = 4;
    static constexpr int kDefaultSendIntervalMs = 1000;
    int sendBurst = kDefaultSendBurst;
    int sendIntervalMs = kDefaultSendIntervalMs;
    // The account to log in to as the connection opens; without the login it does not go on.
    SaslLogin login;
    // Shown to the server with TLS when not null, for a login with SASL EXTERNAL.
    ClientCertificate clientCertificate;
    // Marks us as a bot, where the server says how (ISUPPORT BOT).
    bool botMode = false;
};

// One message of the chat as it concerns us: someone's words in our channel or to us, or our own.
struct IrcChatMessage {
    enum class Kind {
        Channel,    // someone in our channel
        Private,    // someone to us alone
        OwnChannel, // we in our channel
        OwnPrivate, // we to one person
    };
    Kind kind = Kind::Channel;
    QString nick;   // who spoke
    QString target; // the channel, or the nick spoken to
    QString text;   // decoded; for an action without its CTCP wrapping
    bool action = false;
    // The account the server vouches the speaker is logged in to; empty when none or unknown.
    QString account;
    // When the server says it took the message (server-time); invalid when it does not say.
    QDateTime serverTime;
};

// A client connection to one IRC server and one channel, in the caller's event loop. It keeps
// itself connected: after a refusal or a drop it tries again after 1 s, doubling the pause up to a
// minute, and joins the channel again. Messages leave through a paced queue so a burst never trips
// a server's flood limit. Where the server offers them it uses IRCv3's capabilities: a login to an
// account (SASL), the speakers' accounts and the server's times on messages, and the echo of our
// own messages, which tells that the server passed them on.
class IrcConnection : public QObject {
    Q_OBJECT
public:
    enum class State {
        Disconnected, // closed, or waiting to try again
        Connecting,   // reaching the server and registering
        Connected,    // registered, not (or no longer) in the channel
        Joined,       // in the channel
    };
    Q_ENUM(State)

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLongestRetryMs = 60000;
    // Messages that may leave at once; after them one leaves every kSendIntervalMs. Settings
    // may ask for another pace.
    static constexpr int kSendBurst = IrcSettings::kDefaultSendBurst;
    static constexpr int kSendIntervalMs = IrcSettings::kDefaultSendIntervalMs;
    // More waiting messages than this are refused: a stalled server must not grow memory.
    static constexpr int kMaxQueuedMessages = 100;
    // Bytes handed to the socket and not yet taken by the server, answers to its PINGs included.
    // Past this the server has stopped reading, and the connection counts as lost.
    static constexpr qint64 kMaxUnsentBytes = 64 * 1024;
    // A login the server has not answered by then counts as failed.
    static constexpr int kLoginTimeoutMs = 15000;
    // A message to be confirmed that the server has not echoed by then counts as not delivered.
    static constexpr int kEchoTimeoutMs = 10000;
    // Members of the channel followed, with their accounts where no tag names the speaker's;
    // and batches open at once.
    static constexpr int kMaxMembers = 10000;
    static constexpr int kMaxOpenBatches = 16;

    // A message handed to sendMessage; 0 is none.
    using MessageId = quint64;
    enum class Delivery {
        Queued,    // as soon as the pace allows
        Confirmed, // the same, and followed until the server echoes it back (echo-message)
    };

    explicit IrcConnection(QObject* parent = nullptr);
    ~IrcConnection() override;

    // Starts connecting; from now on the connection keeps itself up until close().
    void open(const IrcSettings& settings);
    // Says QUIT and closes; no more tries.
    void close(const QString& quitMessage = QString());
    // Says QUIT and leaves the closing to the server, reading what it still sends meanwhile: a
    // connection closed with the server's lines unread is reset, which ngircd 26 answers by
    // writing to the dead socket for seconds, holding up every other client. Closes by itself
    // after timeoutMs at the latest. No more tries; closed() follows.
    void quit(const QString& quitMessage, int timeoutMs);

    // Queues a PRIVMSG; 0 when the queue is full or the target cannot be a channel or nick.
    // A confirmed message is followed while it is written on a connection that echoes: its echo
    // brings messageDelivered; no echo in kEchoTimeoutMs, or a drop while it waits in the queue
    // or for its echo, brings messageNotDelivered, and it is not sent again by the connection.
    MessageId sendMessage(const QString& target, const QString& text,
                          Delivery delivery = Delivery::Queued);

    State state() const { return state_; }
    // Between open() and close(): the connection keeps trying, whatever its state.
    bool isOpen() const { return wanted_; }
    bool isJoined() const { return state_ == State::Joined; }
    QString nick() const { return nick_; }
    QString channel() const { return settings_.channel; }
    const IrcSettings& settings() const { return settings_; }
    // The server as the player's messages name it: "host (port n)".
    QString serverName() const;
    int queuedMessageCount() const { return int(queue_.size()); }
    // Milliseconds until count messages more could leave at once, after those waiting; 0 when
    // they could now. At most the burst is counted.
    int msUntilSendAllowance(int count) const;
    // The longest text, in UTF-8 bytes, a message to target can carry whole once the server has
    // put our prefix before it.
    qsizetype maxTextBytes(const QString& target) const;
    // Milliseconds until the next try while Disconnected after a failure; 0 when none is planned.
    int retryDelayMs() const { return retryDelayMs_; }
    // A plain-words description of what went wrong last, empty while all is well.
    QString lastProblem() const { return lastProblem_; }
    // What this connection uses of IRCv3, as negotiated with the server ("echo-message").
    bool isEnabled(QByteArrayView capability) const { return negotiation_.isEnabled(capability); }
    // The account we are logged in to; empty when none.
    QString account() const { return negotiation_.account(); }
    // The server marks us as a bot.
    bool isBot() const { return isBot_; }
    // Whether nick is in our channel, as far as the server told us since we joined it.
    bool isInChannel(const QString& nick) const;

    // True when a and b are the same nick or channel by IRC's rules of case.
    static bool sameName(const QString& a, const QString& b);

signals:
    void stateChanged(IrcConnection::State state);
    // After quit(): the connection is closed.
    void closed();
    void nickChanged(const QString& nick);
    void chatMessage(const IrcChatMessage& message);
    // Once per outage (not per try): a connection that fails or drops, in plain words.
    void problem(const QString& description);
    // The connection is back after an outage that was reported.
    void recovered();
    // Someone else came into our channel.
    void memberJoined(const QString& nick);
    // Someone else who shares our channel changed nick.
    void memberRenamed(const QString& oldNick, const QString& newNick);
    // The server listed who was in our channel as we joined it.
    void channelMembersListed();
    // The server logged us in to an account.
    void loggedIn(const QString& account);
    // The server marked us as a bot.
    void botModeSet();
    // What became of a confirmed message (see sendMessage).
    void messageDelivered(IrcConnection::MessageId id);
    void messageNotDelivered(IrcConnection::MessageId id);

private:
    void connectNow();
    void dropSocket();
    void onConnected();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void handle(const IrcMessage& message);
    void negotiate(const IrcMessage& message);
    void loginFailed();
    void handlePrivateMessage(const IrcMessage& message);
    bool inIgnoredBatch(const IrcMessage& message);
    void readServerSupport(const IrcMessage& message);
    void readOwnModes(const IrcMessage& message);
    void followMembers(const IrcMessage& message);
    QString accountOf(const IrcMessage& message) const;
    void echoed(const IrcChatMessage& own);
    void checkEchoes();
    void loseUnconfirmed();
    void registered(const QString& nick);
    void joinChannel();
    void joined(const QByteArray& ownPrefix);
    void nickRefused(bool malformed);
    // The socket failed or closed: report it (once per outage) and try again later.
    void connectionLost(const QString& description);
    void stopTrying(const QString& description);
    void report(const QString& description);
    void scheduleRetry();
    void checkLiveness();
    void setState(State state);
    void setNick(const QString& nick);
    void writeLine(const QByteArray& line);
    void sendQueued();
    qsizetype prefixRoom() const;
    bool isOurNick(const QString& nick) const { return sameName(nick, nick_); }
    bool isOurChannel(const QString& name) const { return sameName(name, settings_.channel); }

    struct Outgoing {
        MessageId id = 0;
        QString target;
        QString text;
        bool confirmed = false;
        QElapsedTimer sent; // while waiting for the echo
    };
    void awaitWithEcho(const Outgoing& outgoing, const QString& sentText);

    IrcSettings settings_;
    QSslSocket* socket_ = nullptr;
    IrcLineReader reader_;
    State state_ = State::Disconnected;
    bool wanted_ = false;     // open() and not yet close(): keep trying
    bool registered_ = false; // the server welcomed us on this socket
    bool inOutage_ = false;   // a problem was reported and nothing has worked since
    QString nick_;
    QString nickBase_;
    QString nickSuffix_;
    QString lastProblem_;
    QString pendingProblem_; // what the server said before it closed
    QStringList sslProblems_;
    QByteArray ownPrefix_; // nick!user@host as the server relays our lines
    int retryDelayMs_ = 0;
    int nextRetryDelayMs_ = kFirstRetryMs;
    QTimer retryTimer_;
    QTimer sendTimer_;
    QTimer registrationTimer_;
    QTimer livenessTimer_;
    QElapsedTimer lastHeard_;
    bool pingSent_ = false;
    double sendAllowance_ = kSendBurst;
    QElapsedTimer allowanceClock_;
    std::deque<Outgoing> queue_;
    MessageId lastId_ = 0;
    // Confirmed messages written on this connection, waiting for their echo, oldest first.
    std::deque<Outgoing> awaitingEcho_;
    QTimer echoTimer_;

    IrcNegotiation negotiation_;
    QTimer loginTimer_;
    QByteArray botModeLetter_; // from ISUPPORT BOT
    bool isBot_ = false;
    // The channel's members: folded nick to account ("" when logged in to none, or not known),
    // the accounts from extended-join, account-notify and WHOX, for servers that do not tag
    // messages with them.
    QHash<QString, QString> members_;
    bool hasWhox_ = false;
    // Open batches by reference: whether what they hold is read.
    QHash<QByteArray, bool> batches_;
};

Q_DECLARE_METATYPE(IrcChatMessage)
