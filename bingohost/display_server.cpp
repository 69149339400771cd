// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_server.h"

#include "bingohost/display_board.h"
#include "bingohost/host_log.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <optional>

namespace {

// The parts of a request the server looks at.
struct RequestHead {
    QByteArray method;
    QByteArray path;
    QByteArray query;
    bool upgradeToWebSocket = false;
};

// The first line must be exactly three space-separated parts: a target that starts with '/' and a
// version that starts with HTTP/1. Anything else is malformed. The target splits at its first '?'
// into path and query, and of the other lines only Upgrade headers are read.
std::optional<RequestHead> readHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    // Trimming drops the '\r' that ends the line, so "GET /live?token=x HTTP/1.1\r" gives the
    // three parts GET, /live?token=x and HTTP/1.1.
    const QList<QByteArray> requestLine = lines.constFirst().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[1].startsWith('/') ||
        !requestLine[2].startsWith("HTTP/1.")) {
        return std::nullopt;
    }
    RequestHead request;
    request.method = requestLine[0];
    const QByteArray& target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    // With "/live?token=a?b" question is 5, so the path is "/live" and the query is "token=a?b".
    // With no '?' the whole target is the path and the query is empty.
    request.path = target.left(question < 0 ? target.size() : question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Header names match without regard to case or spaces, and trimming each protocol also
        // drops the line's '\r', so "Upgrade: h2c, WebSocket\r" still counts.
        if (colon > 0 && lines[i].left(colon).trimmed().toLower() == "upgrade") {
            const QList<QByteArray> protocols = lines[i].mid(colon + 1).toLower().split(',');
            for (const QByteArray& protocol : protocols) {
                request.upgradeToWebSocket |= protocol.trimmed() == "websocket";
            }
        }
    }
    return request;
}

QByteArray reason(int status) {
    switch (status) {
    case 101:
        return "Switching Protocols";
    case 200:
        return "OK";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 426:
        return "Upgrade Required";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        break;
    }
    // Every status not listed, 400 among them, gets this phrase.
    return "Bad Request";
}

QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/display/") + name);
    // A resource that cannot be opened reads as empty rather than failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray sourceHash(const QByteArray& source) {
    // The form a Content-Security-Policy source takes, quotes included: 'sha256-' followed by the
    // base64 of the digest.
    return "'sha256-" + digest(source).toBase64() + '\'';
}

} // namespace

DisplayServer::DisplayServer(const DisplayBoard& board, Settings settings, QObject* parent)
    : QObject(parent), board_(board), settings_(std::move(settings)),
      upgrades_(QStringLiteral("bingohost"), QWebSocketServer::NonSecureMode) {
    // Only the token's SHA-256 is kept. An empty digest means no token is asked for, and
    // carriesToken relies on that.
    if (!settings_.token.isEmpty()) {
        tokenDigest_ = digest(settings_.token.toUtf8());
    }
    // One document, so that a page with a token needs no further request that would have to
    // carry it too; the policy lets the browser run that style and script and nothing else.
    const QByteArray style = resource(QStringLiteral("display.css"));
    const QByteArray script = resource(QStringLiteral("display.js"));
    page_ = resource(QStringLiteral("index.html"));
    // The replacements match these exact tags of index.html. The hashes below are taken of the
    // very bytes placed inside the new tags, so the policy names exactly what the page runs.
    page_.replace(R"(<link rel="stylesheet" href="display.css">)", "<style>" + style + "</style>");
    page_.replace(R"(<script src="display.js"></script>)", "<script>" + script + "</script>");
    pageHeaders_ = "Content-Type: text/html; charset=utf-8\r\n"
                   "Content-Security-Policy: default-src 'none'; style-src " +
                   sourceHash(style) + "; script-src " + sourceHash(script) +
                   "; connect-src 'self'; img-src data:; base-uri 'none'; form-action 'none'\r\n"
                   "Referrer-Policy: no-referrer\r\n";

    // The TCP server receives every connection. The WebSocket server gets only the sockets that
    // upgrade hands over, and each change of the board goes out to every page.
    connect(&server_, &QTcpServer::newConnection, this, &DisplayServer::acceptConnections);
    connect(&upgrades_, &QWebSocketServer::newConnection, this, &DisplayServer::addPage);
    connect(&board_, &DisplayBoard::changed, this, &DisplayServer::sendToAll);
    heartbeat_.setInterval(settings_.limits.heartbeatMs);
    connect(&heartbeat_, &QTimer::timeout, this, &DisplayServer::heartbeat);
}

DisplayServer::~DisplayServer() {
    server_.close();
    // Each socket is cut from this object's slots before abort, so a disconnected signal raised by
    // abort cannot run dropPage or dropRequest on an object being destroyed.
    for (QWebSocket* page : pages_.keys()) {
        page->disconnect(this);
        page->abort();
    }
    for (QTcpSocket* socket : requests_.keys()) {
        socket->disconnect(this);
        socket->abort();
    }
}

bool DisplayServer::listen(QString* problem) {
    if (!server_.listen(settings_.address, settings_.port)) {
        *problem = server_.errorString();
        return false;
    }
    const QHostAddress& address = settings_.address;
    const bool everyAddress = address == QHostAddress::AnyIPv4 ||
                              address == QHostAddress::AnyIPv6 || address == QHostAddress::Any;
    const QString page = QStringLiteral("http://%1:%2/")
                             .arg(address.protocol() == QAbstractSocket::IPv6Protocol
                                      ? u'[' + address.toString() + u']'
                                      : address.toString())
                             .arg(port());
    // The log shows the literal word TOKEN, so the token itself never reaches a log.
    const bool token = !tokenDigest_.isEmpty();
    logLine(QStringLiteral("The caller's display is at %1%2, the overlay for a stream at "
                           "%1?overlay%3.")
                .arg(everyAddress ? QStringLiteral("every address of this machine, ") + page : page,
                     token ? QStringLiteral("?token=TOKEN") : QString(),
                     token ? QStringLiteral("&token=TOKEN") : QString()));
    return true;
}

void DisplayServer::acceptConnections() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Nothing but a request's head is worth holding.
        socket->setReadBufferSize(settings_.limits.requestBytes + 1);
        // The deadline is a child of the socket and goes when the socket is deleted. On timeout
        // the socket is cut and forgotten, answered or not.
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        deadline->setInterval(settings_.limits.requestTimeoutMs);
        connect(deadline, &QTimer::timeout, this, [this, socket] {
            socket->abort();
            dropRequest(socket);
        });
        requests_.insert(socket, {deadline, false});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropRequest(socket); });
        deadline->start();
        // The socket just added is counted, so with 64 connections allowed the 65th is answered
        // 503. It stays in requests_ until it disconnects or its deadline fires.
        if (connectionCount() > settings_.limits.connections) {
            answer(socket, 503);
        }
    }
}

void DisplayServer::readRequest(QTcpSocket* socket) {
    const auto request = requests_.find(socket);
    if (request == requests_.end()) {
        return;
    }
    if (request->answered) {
        socket->skip(socket->bytesAvailable());
        return;
    }
    // The head is peeked, not read, because an upgrade hands the socket on with the request still
    // unread in it.
    const QByteArray head = socket->peek(settings_.limits.requestBytes + 1);
    const qsizetype end = head.indexOf("\r\n\r\n");
    // Until a blank line ends the head, more is awaited. With requestBytes 8192, a terminator
    // found at 8190 ends the head at byte 8194, past the limit, so the request is answered 431.
    if (end < 0 || end + 4 > settings_.limits.requestBytes) {
        if (head.size() > settings_.limits.requestBytes) {
            answer(socket, 431);
        }
        return;
    }
    // The checks run in this order, so a request without the token learns nothing more, not even
    // whether its path exists.
    const std::optional<RequestHead> parsed = readHead(head.left(end));
    if (!parsed) {
        answer(socket, 400);
    } else if (!carriesToken(parsed->query)) {
        answer(socket, 403, {}, "This board needs its token: add ?token=TOKEN to the address.\n");
    } else if (parsed->method != "GET") {
        answer(socket, 405, "Allow: GET\r\n");
    } else if (parsed->path == "/") {
        answer(socket, 200, pageHeaders_, page_);
    } else if (parsed->path != "/live") {
        answer(socket, 404);
    } else if (!parsed->upgradeToWebSocket) {
        answer(socket, 426, "Upgrade: websocket\r\n");
    } else {
        upgrade(socket);
    }
}

void DisplayServer::answer(QTcpSocket* socket, int status, const QByteArray& extraHeaders,
                           const QByteArray& body) {
    const auto request = requests_.find(socket);
    // Each request gets at most one answer; a second call does nothing.
    if (request == requests_.end() || request->answered) {
        return;
    }
    request->answered = true;
    // The client has as long again to take the answer.
    request->deadline->start();
    // An error with no body gets its status as text, as "404 Not Found\n". A 200 sends the body as
    // given and takes its Content-Type from extraHeaders.
    const QByteArray text = body.isEmpty() && status != 200
                                ? QByteArray::number(status) + ' ' + reason(status) + '\n'
                                : body;
    QByteArray response =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n" + extraHeaders;
    if (status != 200) {
        response += "Content-Type: text/plain; charset=utf-8\r\n";
    }
    response += "Content-Length: " + QByteArray::number(text.size()) +
                "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
                "Connection: close\r\n\r\n" +
                text;
    socket->write(response);
    // disconnectFromHost lets the queued answer be written first, then disconnected runs
    // dropRequest.
    socket->disconnectFromHost();
}

void DisplayServer::dropRequest(QTcpSocket* socket) {
    // The deadline and disconnected can both fire for one socket. remove reports whether it was
    // still known, so the socket is deleted only once.
    if (requests_.remove(socket)) {
        socket->deleteLater();
    }
}

void DisplayServer::upgrade(QTcpSocket* socket) {
    // The WebSocket server reads the request from the socket itself and owns it from here on.
    const Request request = requests_.take(socket);
    // Without this, the deadline would still fire and abort a socket that is now owned elsewhere.
    delete request.deadline;
    socket->disconnect(this);
    // The TCP server made the socket its child; unparenting it keeps the server from deleting it.
    socket->setParent(nullptr);
    upgrades_.handleConnection(socket);
}

void DisplayServer::addPage() {
    while (QWebSocket* page = upgrades_.nextPendingConnection()) {
        // The request left requests_ during upgrade, so this count leaves out the new page. At the
        // limit the page is closed and not kept.
        if (connectionCount() >= settings_.limits.connections) {
            page->close(QWebSocketProtocol::CloseCodeTooMuchData);
            page->deleteLater();
            continue;
        }
        pages_.insert(page, {});
        page->setMaxAllowedIncomingFrameSize(quint64(settings_.limits.pageMessageBytes));
        page->setMaxAllowedIncomingMessageSize(quint64(settings_.limits.pageMessageBytes));
        page->setReadBufferSize(4 * settings_.limits.pageMessageBytes);
        connect(page, &QWebSocket::disconnected, this, [this, page] { dropPage(page); });
        // backlog counts bytes handed to the socket and not yet written. It falls as they go out
        // and never drops below zero.
        connect(page, &QWebSocket::bytesWritten, this, [this, page](qint64 bytes) {
            if (const auto found = pages_.find(page); found != pages_.end()) {
                found->backlog = std::max<qint64>(0, found->backlog - bytes);
            }
        });
        connect(page, &QWebSocket::pong, this, [this, page] {
            if (const auto found = pages_.find(page); found != pages_.end()) {
                found->answeredPing = true;
            }
        });
        if (!heartbeat_.isActive()) {
            heartbeat_.start();
        }
        logLine(QStringLiteral("A page opened the display from %1 (%2 open).")
                    .arg(page->peerAddress().toString())
                    .arg(pages_.size()));
        // A new page gets the whole state at once instead of waiting for the next change.
        send(page, QString::fromUtf8(board_.json()));
    }
}

void DisplayServer::dropPage(QWebSocket* page) {
    if (!pages_.remove(page)) {
        return;
    }
    page->deleteLater();
    logLine(QStringLiteral("A page closed the display (%1 open).").arg(pages_.size()));
    if (pages_.isEmpty()) {
        heartbeat_.stop();
    }
}

void DisplayServer::send(QWebSocket* page, const QString& state) {
    const auto found = pages_.find(page);
    if (found == pages_.end()) {
        return;
    }
    // The backlog is checked before the new message is added, so a page can stand one message over
    // backlogBytes until the next send lets it go.
    if (found->backlog > settings_.limits.backlogBytes) {
        logLine(QStringLiteral("A page at %1 does not keep up; letting it go.")
                    .arg(page->peerAddress().toString()));
        page->abort();
        dropPage(page);
        return;
    }
    found->backlog += page->sendTextMessage(state);
}

void DisplayServer::sendToAll() {
    // The JSON is built once and the same text goes to every page. keys() is a copy, so a page
    // dropped inside send does not disturb the loop.
    const QString state = QString::fromUtf8(board_.json());
    for (QWebSocket* page : pages_.keys()) {
        send(page, state);
    }
}

void DisplayServer::heartbeat() {
    const QString state = QString::fromUtf8(board_.json());
    for (QWebSocket* page : pages_.keys()) {
        Page& known = pages_[page];
        // answeredPing starts true, so a page is dropped only after a whole interval without a
        // pong: pinged at one beat and checked at the next, 15 seconds later with the default
        // limits.
        if (!known.answeredPing) {
            page->abort();
            dropPage(page);
            continue;
        }
        known.answeredPing = false;
        page->ping();
        // A page that hears nothing for a while takes the host for gone and connects again.
        send(page, state);
    }
}

bool DisplayServer::carriesToken(const QByteArray& query) const {
    if (tokenDigest_.isEmpty()) {
        return true;
    }
    // The value is percent-decoded before hashing, so a token can be given with escapes such as
    // %41 for A.
    const QString given = QUrlQuery(QString::fromLatin1(query))
                              .queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    // Compared as digests, every byte of them: how long it takes tells nothing of the token.
    const QByteArray givenDigest = digest(given.toUtf8());
    char difference = 0;
    for (qsizetype i = 0; i < tokenDigest_.size(); ++i) {
        difference |= char(givenDigest[i] ^ tokenDigest_[i]);
    }
    // A missing or empty token parameter is refused.
    return difference == 0 && !given.isEmpty();
}
