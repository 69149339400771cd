// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/display_board.h"
#include "bingohost/display_server.h"
#include "support/http_exchange.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <memory>

namespace {

// The server on a port of its own, with the limits a test gives, and a board to feed it.
struct Served {
    // The board is declared before the server, so it is built before the server that refers to it
    // and is destroyed after it.
    DisplayBoard board;
    std::unique_ptr<DisplayServer> server;

    // No token and the default limits unless a test gives them.
    explicit Served(const QString& token = QString(), DisplayServer::Limits limits = {}) {
        DisplayServer::Settings settings;
        settings.token = token;
        settings.limits = limits;
        server = std::make_unique<DisplayServer>(board, settings);
        QString problem;
        // A failure to listen is only warned about; the test then fails on its requests to port().
        if (!server->listen(&problem)) {
            qWarning("%s", qPrintable(problem));
        }
    }

    // Tests feed game events straight into the board through the observer interface, with no
    // engine.
    HostObserver& game() { return board; }
    quint16 port() const { return server->port(); }
    QString live(const QString& query = QString()) const {
        return QStringLiteral("ws://127.0.0.1:%1/live%2").arg(port()).arg(query);
    }
};

// A page's side of the live state: the messages it was sent, as JSON.
struct LivePage {
    QWebSocket socket;
    // One entry per text message received, in order; a message that is not a JSON object becomes
    // an empty object.
    QList<QJsonObject> states;

    LivePage() {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            states << QJsonDocument::fromJson(text.toUtf8()).object();
        });
    }
    // Succeeds only if a first message arrives within five seconds, which shows the server sends
    // its state as soon as a page connects.
    bool open(const QString& address) {
        socket.open(QUrl(address));
        return QTest::qWaitFor([&] { return !states.isEmpty(); }, 5000);
    }
};

} // namespace

// The display's server in this process, asked by raw HTTP requests and a WebSocket client as a
// browser would ask it; the browser itself is in test_bingohost_display_browser.
class BingoHostDisplayServerTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the server's token, the raw request and the status code the answer must start
    // with.
    void answersEachRequest_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        const QString token = QStringLiteral("a b&c");
        // The blank is %20 and the & is %26, so the token stays one query value and is not split
        // into two.
        const QByteArray query = "token=a%20b%26c";
        QTest::newRow("the page, no token set")
            << QString() << getRequest("/") << QByteArray("200");
        QTest::newRow("the page with its token")
            << token << getRequest("/?" + query) << QByteArray("200");
        QTest::newRow("the overlay with its token")
            << token << getRequest("/?overlay&" + query) << QByteArray("200");
        QTest::newRow("the page without the token")
            << token << getRequest("/") << QByteArray("403");
        QTest::newRow("a wrong token") << token << getRequest("/?token=a") << QByteArray("403");
        // The extra "d" makes the value "a b&cd", which must not match.
        QTest::newRow("the token and more")
            << token << getRequest("/?" + query + "d") << QByteArray("403");
        QTest::newRow("an empty token") << token << getRequest("/?token=") << QByteArray("403");
        // The token check comes before the path check, so an unknown page without the token gets
        // 403 and not 404.
        QTest::newRow("no such page without the token")
            << token << getRequest("/nothing") << QByteArray("403");
        QTest::newRow("no such page") << QString() << getRequest("/nothing") << QByteArray("404");
        QTest::newRow("a form sent")
            << QString() << QByteArray("POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
            << QByteArray("405");
        // A plain GET of /live, without the WebSocket upgrade, gets 426.
        QTest::newRow("the live state as a page")
            << QString() << getRequest("/live") << QByteArray("426");
        QTest::newRow("the live state without the token")
            << token << getRequest("/live", true) << QByteArray("403");
        QTest::newRow("the live state with its token")
            << token << getRequest("/live?" + query, true) << QByteArray("101");
        QTest::newRow("not HTTP") << QString() << QByteArray("HELLO\r\n\r\n") << QByteArray("400");
        // A single 9000-byte header must be refused with 431.
        QTest::newRow("headers beyond the bound")
            << QString() << "GET / HTTP/1.1\r\nX-Padding: " + QByteArray(9000, 'x') + "\r\n\r\n"
            << QByteArray("431");
    }

    void answersEachRequest() {
        QFETCH(QString, token);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        Served served(token);
        // Each exchange waits at most two seconds for the answer.
        const QByteArray answer = exchange(served.port(), request, 2000);
        // On a failure, the first 200 bytes of the answer are shown.
        QVERIFY2(answer.startsWith("HTTP/1.1 " + status + ' '), answer.left(200).constData());
    }

    void thePageIsOneDocumentThatAsksForNothingElse() {
        Served served;
        const QByteArray answer = exchange(served.port(), getRequest("/"));
        // The body starts after the first blank line, that is, four bytes after where "\r\n\r\n"
        // begins.
        const qsizetype bodyAt = answer.indexOf("\r\n\r\n") + 4;
        const QByteArray head = answer.left(bodyAt);
        const QByteArray page = answer.mid(bodyAt);
        // The body must be exactly the page the server holds.
        QCOMPARE(page, served.server->page());
        QVERIFY(page.contains("<style>") && page.contains("<script>"));
        // None of these may appear, so the page loads no script, style, picture or font from
        // elsewhere.
        for (const char* reference : {"src=", "@import", "url(", "http://", "https://"}) {
            QVERIFY2(!page.contains(reference), reference);
        }
        // Links are allowed only as data: URLs; every href=" must be one.
        QVERIFY(!page.contains("href=\"") || page.count("href=\"") == page.count("href=\"data:"));
        // The browser runs that style and script and nothing else, and talks to this server only.
        QVERIFY(head.contains("Content-Security-Policy: default-src 'none'; style-src 'sha256-"));
        QVERIFY(head.contains("connect-src 'self';"));
        QVERIFY(head.contains("Content-Type: text/html; charset=utf-8\r\n"));
    }

    void aPageGetsTheWholeStateAtOnceAndEveryChange() {
        Served served(QStringLiteral("t"));
        // Game 3 opens with the four-corners jackpot, two players and nine cards, all before any
        // page connects.
        served.game().gameOpened(3, JackpotPattern::FourCorners, {2, 9});
        served.game().callsBegan();
        served.game().numberCalled(7);
        served.game().numberCalled(42);
        LivePage page;
        QVERIFY(page.open(served.live(QStringLiteral("?token=t"))));
        const QJsonObject opened = page.states.constFirst();
        QCOMPARE(opened.value(QStringLiteral("game")).toInt(), 3);
        QCOMPARE(opened.value(QStringLiteral("calls")).toArray(), QJsonArray({7, 42}));
        QCOMPARE(opened.value(QStringLiteral("cards")).toInt(), 9);
        // Cells are numbered 0 to 24 row by row on a 5 by 5 card, so 0, 4, 20 and 24 are its
        // corners.
        QCOMPARE(opened.value(QStringLiteral("jackpotCells")).toArray(),
                 QJsonArray({0, 4, 20, 24}));

        // Several events of one move go out as one state.
        served.game().jackpotWon("Bob", 5);
        served.game().numberCalled(75);
        served.game().bingoWon("Ann", 2);
        served.game().gameOver();
        // The four events of one move come as exactly one more state, two in all.
        QTRY_COMPARE(page.states.size(), 2);
        const QJsonObject after = page.states.constLast();
        QCOMPARE(after.value(QStringLiteral("calls")).toArray(), QJsonArray({7, 42, 75}));
        QCOMPARE(after.value(QStringLiteral("phase")).toString(), QStringLiteral("over"));
        // The winners list starts with the newest: Ann's BINGO, then Bob's jackpot.
        QCOMPARE(after.value(QStringLiteral("winners")).toArray().first().toObject(),
                 QJsonObject({{QStringLiteral("game"), 3},
                              {QStringLiteral("prize"), QStringLiteral("BINGO")},
                              {QStringLiteral("player"), QStringLiteral("Ann")},
                              {QStringLiteral("card"), 2}}));
        QCOMPARE(after.value(QStringLiteral("winners"))
                     .toArray()
                     .at(1)
                     .toObject()
                     .value(QStringLiteral("prize")),
                 QJsonValue(QStringLiteral("JACKPOT FOUR CORNERS")));
        // The one open page is counted.
        QCOMPARE(served.server->pageCount(), 1);
    }

    void boundsWhatClientsCanHold() {
        DisplayServer::Limits limits;
        // Three connections in all, each given 300 ms to finish its request.
        limits.connections = 3;
        limits.requestTimeoutMs = 300;
        Served served(QString(), limits);

        // Connections that never finish their request hold a place only until their time is up.
        std::array<QTcpSocket, 3> silent;
        for (QTcpSocket& socket : silent) {
            socket.connectToHost(QHostAddress::LocalHost, served.port());
            // A request line with no blank line after it leaves each request unfinished.
            socket.write("GET / HTTP/1.1\r\n");
        }
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::all_of(silent.begin(), silent.end(), [](const QTcpSocket& socket) {
                    return socket.state() == QAbstractSocket::ConnectedState;
                });
            },
            2000));
        // With all three places held, a fourth client is turned away with 503.
        QVERIFY(exchange(served.port(), getRequest("/")).startsWith("HTTP/1.1 503 "));
        // Once their 300 ms are up the server closes the silent connections; three seconds are
        // allowed for this.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(silent.begin(), silent.end(),
                                             [](const QTcpSocket& socket) {
                                                 return socket.state() ==
                                                        QAbstractSocket::UnconnectedState;
                                             }),
                                 3000);
        // With the places free again, a request is served normally.
        QVERIFY(exchange(served.port(), getRequest("/")).startsWith("HTTP/1.1 200 "));

        // A page has nothing to say: one that sends more than a short message is let go.
        LivePage talker;
        QVERIFY(talker.open(served.live()));
        // A 2000-character message is more than the server allows a page to send.
        talker.socket.sendTextMessage(QString(2000, u'x'));
        QTRY_COMPARE(talker.socket.state(), QAbstractSocket::UnconnectedState);
        // Closing the page also takes it out of the server's count.
        QTRY_COMPARE(served.server->pageCount(), 0);
    }

    void aPageThatStopsReadingIsLetGo() {
        DisplayServer::Limits limits;
        // The server lets at most 64 KiB wait unsent for one page.
        limits.backlogBytes = 64 * 1024;
        Served served(QString(), limits);
        // Long winners' names make each state large, so the system's buffers fill quickly.
        for (int i = 0; i < DisplayBoard::kWinnersKept; ++i) {
            served.game().bingoWon(std::string(400, char('a' + i)), 1);
        }
        QTcpSocket reader;
        // A small receive buffer makes the system's buffers fill sooner.
        reader.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        reader.connectToHost(QHostAddress::LocalHost, served.port());
        QVERIFY(reader.waitForConnected(2000));
        // A raw client asks for the live state with no token, since none is set.
        reader.write(getRequest("/live", true));
        QTRY_COMPARE(served.server->pageCount(), 1);
        // The reader takes nothing from here on; the board changes as fast as it can.
        reader.setReadBufferSize(1);
        // Up to 20000 changes, stopping as soon as the server has dropped the page.
        for (int change = 0; change < 20000 && served.server->pageCount() > 0; ++change) {
            served.game().cardsRegistered(0, {change, change});
            served.game().gameOpened(1, JackpotPattern::None, {change, change});
            // Turning the event loop lets the server send each state and notice that its backlog
            // has grown too long.
            QCoreApplication::processEvents();
        }
        QCOMPARE(served.server->pageCount(), 0);
    }
};

QTEST_GUILESS_MAIN(BingoHostDisplayServerTest)
#include "test_bingohost_display_server.moc"
