// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocketServer>

class DisplayBoard;
class QTcpSocket;
class QWebSocket;

// Serves the caller's display: the page at "/" (built into the program, one document with its
// style and script), and the board's state at "/live" over a WebSocket, whole when a page
// connects and again at every change. Nothing a client sends changes the game.
//
// One port for both: a small HTTP/1.1 responder on a QTcpServer reads each request's head, and
// hands a WebSocket upgrade that passed its checks to a QWebSocketServer that listens nowhere.
// With a token set, every request must carry it as ?token=TOKEN, or it is answered 403.
class DisplayServer final : public QObject {
    Q_OBJECT
public:
    // What clients can make the server hold.
    struct Limits {
        // Pages and requests at once; one more is answered 503 and closed.
        int connections = 64;
        // A request's line and headers; more is answered 431.
        qsizetype requestBytes = 8192;
        // To send a whole request, and to take the whole answer.
        int requestTimeoutMs = 10000;
        // What a page may send in one message (it has nothing to say).
        qint64 pageMessageBytes = 1024;
        // State not yet taken by a page; a page that falls this far behind is let go.
        qint64 backlogBytes = 1 << 20;
        // The state again, and a ping; a page that did not answer the ping before is let go.
        int heartbeatMs = 15000;
    };

    struct Settings {
        QHostAddress address = QHostAddress(QHostAddress::LocalHost);
        quint16 port = 0;
        QString token; // none when empty
        Limits limits;
    };

    DisplayServer(const DisplayBoard& board, Settings settings, QObject* parent = nullptr);
    ~DisplayServer() override;

    // Logs where the pages are (never the token). False, with the reason, when the address and
    // port cannot be had.
    bool listen(QString* problem);
    quint16 port() const { return server_.serverPort(); }
    int pageCount() const { return int(pages_.size()); }

    // The page as served: the HTML with its style and script inlined.
    const QByteArray& page() const { return page_; }

private:
    struct Request {
        QTimer* deadline = nullptr;
        bool answered = false;
    };
    struct Page {
        qint64 backlog = 0;
        bool answeredPing = true;
    };

    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, int status, const QByteArray& extraHeaders = {},
                const QByteArray& body = {});
    void dropRequest(QTcpSocket* socket);
    void upgrade(QTcpSocket* socket);
    void addPage();
    void dropPage(QWebSocket* page);
    void send(QWebSocket* page, const QString& state);
    void sendToAll();
    void heartbeat();
    bool carriesToken(const QByteArray& query) const;
    int connectionCount() const { return int(requests_.size() + pages_.size()); }

    const DisplayBoard& board_;
    Settings settings_;
    QByteArray tokenDigest_;
    QTcpServer server_;
    QWebSocketServer upgrades_;
    QByteArray page_;
    QByteArray pageHeaders_;
    QHash<QTcpSocket*, Request> requests_;
    QHash<QWebSocket*, Page> pages_;
    QTimer heartbeat_;
};
