// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bingohost_players.h"
#include "support/browser_driver.h"
#include "support/files.h"
#include "support/free_port.h"
#include "support/http_exchange.h"
#include "support/ngircd_server.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The host's nick and its channel, used both to speak to the host and to read what it says.
const QByteArray kHost = "BingoHost";
const QByteArray kChannel = "#bingo";
// A blank percent-encoded and a plus sign as it is: the page must hand the token on to its live
// state exactly as it got it, not as a form would decode it (the plus as a blank).
const QString kToken = QStringLiteral("bingo+night 7");
// The token as it travels in a query: %20 stands for the blank, and the plus is left as a plus.
const QString kTokenQuery = QStringLiteral("token=bingo+night%207");

// Turning the lists into sets lets checks ignore order and repeats.
QSet<int> asSet(const QList<int>& numbers) {
    return QSet<int>(numbers.begin(), numbers.end());
}

// Reads a JSON array of numbers into a list, such as the result of kCalledOnPage.
QList<int> numbersOf(const QJsonValue& value) {
    QList<int> numbers;
    for (const QJsonValue& number : value.toArray()) {
        numbers << number.toInt();
    }
    return numbers;
}

// The numbers a page shows as called.
const QString kCalledOnPage = QStringLiteral(
    "[...document.querySelectorAll('.cell.called')].map(cell => Number(cell.dataset.number))");
// openLive waits for the negation of this, that is, until the page has left its waiting state.
const QString kWaitingOnPage = QStringLiteral("document.body.classList.contains('waiting')");

} // namespace

// The caller's display in a real browser, fed by the host program playing in a channel of a real
// IRC server, with players on it.
class BingoHostDisplayBrowserTest : public QObject {
    Q_OBJECT

private:
    // The server, the browser and the port are set up once in initTestCase and shared by every
    // slot; each slot starts its own host on the same port_.
    NgircdServer server_;
    BrowserDriver browser_;
    quint16 port_ = 0;

    // Each host joins the test server's bingo channel, serves the display on port_ with kToken,
    // and gets the slot's own options after these.
    QStringList hostArguments(const QStringList& more) const {
        return QStringList{QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(server_.port()),
                           QStringLiteral("--display=127.0.0.1:%1").arg(port_),
                           QStringLiteral("--display-token=") + kToken} +
               more;
    }

    // Builds the page address with the token last, for example "overlay" gives
    // "/?overlay&token=bingo+night%207" and no look gives "/?token=bingo+night%207"; the
    // two-argument arg fills %2 and %3 together.
    QString pageAddress(const QString& look = QString()) const {
        return QStringLiteral("http://127.0.0.1:%1/?%2%3")
            .arg(port_)
            .arg(look.isEmpty() ? QString() : look + u'&', kTokenQuery);
    }

    // Opens a page and waits until it shows the host's state.
    std::optional<int> openLive(const QString& address, QSize size = {1280, 720}) {
        // Fails when the browser opens no page, when the answer is not 200, or when the page never
        // leaves its waiting state.
        int status = 0;
        const std::optional<int> page = browser_.open(address, &status, size);
        // The leading '!' turns kWaitingOnPage into "no longer waiting".
        if (!page || status != 200 || !browser_.waitFor(*page, u'!' + kWaitingOnPage)) {
            return std::nullopt;
        }
        return page;
    }

private slots:
    void initTestCase() {
        QVERIFY2(server_.start(), qPrintable(server_.error()));
        QVERIFY2(browser_.start(), qPrintable(browser_.error()));
        // freePort() returns 0 when it finds no free port.
        port_ = freePort();
        QVERIFY(port_ != 0);
    }

    void followsAGameAsItIsPlayed() {
        QTemporaryDir files;
        // A fixed seed makes Ann's and Bob's cards the same on every run.
        QRandomGenerator random(2626);
        RawIrcClient ann;
        RawIrcClient bob;
        QVERIFY(ann.joinAs(server_.port(), "Ann", kChannel));
        QVERIFY(bob.joinAs(server_.port(), "Bob", kChannel));
        QList<TestCard> annCards;
        // Ann's eight cards and Bob's one give the nine cards and two players the page must show.
        for (int i = 0; i < 8; ++i) {
            annCards << TestCard::random(random);
        }

        HostProcess host;
        // --games=2 lets this slot go on into a second game, and --display-files adds the files it
        // checks later.
        QVERIFY(host.start(hostArguments({QStringLiteral("--wait=5"), QStringLiteral("--pace=0.5"),
                                          QStringLiteral("--games=2"),
                                          QStringLiteral("--display-files=") + files.path()})));
        const std::optional<int> board = openLive(pageAddress());
        QVERIFY2(board, qPrintable(browser_.error() + host.log()));

        // The cards registered show as they come.
        QVERIFY(waitForText(ann, kHost, kChannel, QRegularExpression(QStringLiteral("^STARTING"))));
        for (const TestCard& card : std::as_const(annCards)) {
            ann.say(kHost, card.message());
        }
        bob.say(kHost, TestCard::random(random).message());
        QVERIFY2(browser_.waitFor(*board, QStringLiteral("document.getElementById('cards')."
                                                         "textContent === '9' && document."
                                                         "getElementById('players').textContent "
                                                         "=== '2'")),
                 qPrintable(browser_.error()));
        // The first game of this run has the four-corners jackpot.
        QCOMPARE(browser_.evaluate(*board, QStringLiteral("document.getElementById('jackpot')"
                                                          ".textContent")),
                 QJsonValue(QStringLiteral("JACKPOT: FOUR CORNERS")));

        // A page opened in the middle of the game shows every call made before it, at once.
        QVERIFY(
            QTest::qWaitFor([&] { return callsSeen(ann, kHost, kChannel).size() >= 8; }, 30000));
        // These are the calls the chat carried before the overlay opens; all of them must show on
        // it at once.
        const QSet<int> calledBefore = asSet(callsSeen(ann, kHost, kChannel));
        // The overlay is a second look at the same live state, opened in the middle of the game.
        const std::optional<int> overlay = openLive(pageAddress(QStringLiteral("overlay")));
        QVERIFY2(overlay, qPrintable(browser_.error()));
        const QSet<int> shownOnOpening =
            asSet(numbersOf(browser_.evaluate(*overlay, kCalledOnPage)));
        // QSet::contains with a set checks that every earlier call is lit on the overlay, not that
        // the two sets are equal.
        QVERIFY(shownOnOpening.contains(calledBefore));
        // The page may be a call ahead of the chat, which carries the call a moment later.
        QTRY_VERIFY(asSet(callsSeen(ann, kHost, kChannel)).contains(shownOnOpening));

        // Ann claims as soon as she has a line; the board names her.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Ann has a line as soon as any of her eight cards is covered by the calls seen so
                // far.
                const QSet<int> called = asSet(callsSeen(ann, kHost, kChannel));
                return std::any_of(annCards.begin(), annCards.end(),
                                   [&](const TestCard& card) { return card.hasLine(called); });
            },
            60000));
        // The host answers the claim in the channel, and only then is the board checked.
        ann.say(kHost, "*** BINGO ***");
        QVERIFY(waitForText(ann, kHost, kChannel,
                            QRegularExpression(QStringLiteral("^BINGO is good"))));
        QVERIFY(browser_.waitFor(
            *board, QStringLiteral("document.getElementById('winners').textContent.startsWith("
                                   "'Game 1 BINGO: Ann, card ')")));
        QVERIFY(browser_.waitFor(*board, QStringLiteral("document.getElementById('status')"
                                                        ".textContent === 'Game over'")));
        // Every call of the game lit, on both looks, and nothing else.
        const QSet<int> gameOne = asSet(callsSeen(ann, kHost, kChannel));
        // Both looks must light exactly the calls of game 1, no more and no fewer.
        QCOMPARE(asSet(numbersOf(browser_.evaluate(*board, kCalledOnPage))), gameOne);
        QCOMPARE(asSet(numbersOf(browser_.evaluate(*overlay, kCalledOnPage))), gameOne);

        // Each call showed on the page within a second of the host making it.
        const QJsonArray seen =
            browser_.evaluate(*board, QStringLiteral("window.bingoLatestSeen")).toArray();
        // The page records each call it showed in window.bingoLatestSeen; at least eight calls
        // were made before the overlay opened, so at least eight are expected.
        QVERIFY(seen.size() >= 8);
        QList<qint64> delays;
        for (const QJsonValue& call : seen) {
            const QJsonObject shown = call.toObject();
            // Every shown call must carry the host's time of the call, or no delay can be
            // measured.
            QVERIFY2(shown.contains(QStringLiteral("calledAt")), "a call without its time");
            // The delay is the page's time of showing less the host's time of calling.
            delays << qint64(shown.value(QStringLiteral("shownAt")).toDouble() -
                             shown.value(QStringLiteral("calledAt")).toDouble());
        }
        // After sorting, the median is at size / 2 and the longest delay is last; with nine delays
        // the median is the fifth.
        std::sort(delays.begin(), delays.end());
        qInfo(
            "A call reached the page after %lld ms (median) and %lld ms at most, over %lld calls.",
            delays.at(delays.size() / 2), delays.constLast(), qint64(delays.size()));
        // The longest delay must stay under one second.
        QVERIFY2(delays.constLast() < 1000, qPrintable(QString::number(delays.constLast())));

        // The files for streaming software follow the same game.
        QTRY_COMPARE(contents(QDir(files.path()).filePath(QStringLiteral("winners.txt"))).left(21),
                     QByteArray("Game 1 BINGO: Ann, ca"));

        // Game 2 under way, with the winner of game 1 on the board: the pictures of both looks.
        QVERIFY(waitForText(ann, kHost, kChannel,
                            QRegularExpression(QStringLiteral("^STARTING NEW GAME - game 2")),
                            30000));
        // Cards count for one game, so Ann and Bob send theirs again for game 2.
        for (const TestCard& card : std::as_const(annCards)) {
            ann.say(kHost, card.message());
        }
        bob.say(kHost, TestCard::random(random).message());
        // Game 2 with at least twelve calls lit, so the pictures show a board well under way.
        QVERIFY(browser_.waitFor(*board,
                                 QStringLiteral("document.getElementById('game').textContent === "
                                                "'Game 2' && document.querySelectorAll('.cell."
                                                "called').length >= 12"),
                                 60000));
        // The latest call's number as the page keeps it in data-number.
        const QString latest = browser_
                                   .evaluate(*board, QStringLiteral("document.getElementById("
                                                                    "'latest').dataset.number"))
                                   .toString();
        // The expected file is the column letter, a blank and the number; 47 gives index 46 / 15 =
        // 3 in "BINGO", so "G 47".
        QTRY_COMPARE(contents(QDir(files.path()).filePath(QStringLiteral("latest.txt"))),
                     QString(QChar(u"BINGO"[(latest.toInt() - 1) / 15]) + u' ' + latest).toUtf8());
        // BINGOCARD_DISPLAY_SCREENSHOTS picks the folder for the pictures; without it they go into
        // the run's temporary folder.
        const QString pictures =
            qEnvironmentVariable("BINGOCARD_DISPLAY_SCREENSHOTS", files.path());
        QVERIFY(browser_.screenshot(*board,
                                    QDir(pictures).filePath(QStringLiteral("display-board.png"))));
        QVERIFY(browser_.screenshot(
            *overlay, QDir(pictures).filePath(QStringLiteral("display-overlay.png")), true));
        // The host must end with exit code 0.
        QCOMPARE(host.stop(), 0);
    }

    void ridesOutARestartOfTheHost() {
        HostProcess host;
        // The same arguments serve both hosts, so the second host uses the same port and token as
        // the first.
        const QStringList arguments =
            hostArguments({QStringLiteral("--wait=1"), QStringLiteral("--pace=0.3")});
        QVERIFY(host.start(arguments));
        const std::optional<int> board = openLive(pageAddress());
        QVERIFY2(board, qPrintable(browser_.error() + host.log()));
        // At least three calls must be lit before the first host is stopped.
        QVERIFY(browser_.waitFor(*board, kCalledOnPage + QStringLiteral(".length >= 3"), 20000));

        QCOMPARE(host.stop(), 0);
        // With the host gone, the open page turns to its waiting state rather than failing.
        QVERIFY(browser_.waitFor(*board, kWaitingOnPage));
        QCOMPARE(
            browser_.evaluate(*board, QStringLiteral("getComputedStyle(document.getElementById("
                                                     "'waiting')).display !== 'none' && "
                                                     "document.getElementById('waiting')"
                                                     ".textContent")),
            QJsonValue(QStringLiteral("waiting for the host")));

        // The new host starts from its first game; the page shows that without being reloaded.
        HostProcess again;
        // The extra --wait=30 comes after the earlier --wait=1 in the argument list.
        QVERIFY(again.start(arguments + QStringList{QStringLiteral("--wait=30")}));
        // The same page, never reloaded, must leave waiting and show the new host open for cards
        // with no calls lit, none kept from the old game.
        QVERIFY2(browser_.waitFor(*board,
                                  QStringLiteral("!%1 && document.getElementById('status')"
                                                 ".textContent === 'Open for cards' && %2"
                                                 ".length === 0")
                                      .arg(kWaitingOnPage, kCalledOnPage),
                                  20000),
                 qPrintable(browser_.error() + again.log()));
        QCOMPARE(again.stop(), 0);
    }

    void refusesRequestsWithoutTheToken() {
        HostProcess host;
        QVERIFY(host.start(hostArguments({QStringLiteral("--wait=30")})));
        // The host's log mentions the display before any request is sent, so that the requests are
        // not made too early.
        QVERIFY(
            QTest::qWaitFor([&] { return host.log().contains(QStringLiteral("display")); }, 10000));
        int status = 0;
        // With no token at all, the page is refused.
        QVERIFY(browser_.open(QStringLiteral("http://127.0.0.1:%1/").arg(port_), &status));
        QCOMPARE(status, 403);
        // A token that is only part of kToken is refused as well, on the overlay too.
        QVERIFY(browser_.open(QStringLiteral("http://127.0.0.1:%1/?overlay&token=bingo").arg(port_),
                              &status));
        QCOMPARE(status, 403);
        // The live state is refused before the WebSocket opens.
        QVERIFY(exchange(port_, getRequest("/live", true)).startsWith("HTTP/1.1 403 "));
        QVERIFY(exchange(port_, getRequest("/live?" + kTokenQuery.toLatin1(), true))
                    .startsWith("HTTP/1.1 101 "));
        QCOMPARE(host.stop(), 0);
    }
};

QTEST_GUILESS_MAIN(BingoHostDisplayBrowserTest)
#include "test_bingohost_display_browser.moc"
