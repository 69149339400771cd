// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/bridge_loader.h"
#include "chatlink/library_chat.h"
#include "chatlink/transcript.h"
#include "core/chat_lines.h"
#include "core/codepage.h"
#include "core/random_source.h"
#include "play/game.h"
#include "support/chat_reading.h"
#include "support/demo_room.h"
#include "support/fake_clock.h"
#include "support/fake_ui.h"
#include "support/test_card.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {
// The name the demo host is expected to announce. Its lines are matched by this name followed by
// ": ".
const QString kDemoHost = QStringLiteral("Nell Brightwater");

// The registration text for a card, built from its 25 cells by the test card helper.
QString registration(const std::array<int, 25>& cells) {
    return QString::fromLatin1(TestCard{cells}.message());
}
} // namespace

// A short game against the simulated host, through the program's own loader (which finds the
// demo bridge beside the test programs) and the program's own chat link and transcript.
class DemoBridgeTest : public QObject {
    Q_OBJECT

    QTemporaryDir workDir;
    // Settings go to a temporary folder that is removed with the test object.
    QTemporaryDir settingsDir;
    // Declared before libraryChat and game, so it is destroyed after them. libraryChat is built on
    // *loaded.bridge.
    LoadedBridge loaded;
    FakeClock clock;
    std::unique_ptr<LibraryChat> libraryChat;
    FakeUi ui;
    // A fixed seed of 99, so the game's random choices repeat from run to run.
    RandomSource random{99};
    std::unique_ptr<Game> game;
    DemoRoom room;

    QString chat() { return widen(chatBytes()); }

    // Every read fetches from the bridge first, so each check sees the chat as it is now.
    QByteArray chatBytes() {
        libraryChat->fetchText();
        return libraryChat->text().bytes();
    }

    // What someone said last, or `back` lines before that.
    QString lastLineOf(const QString& who, int back = 0) {
        // Walks the lines from the newest backwards. Because && skips `back--` on other lines,
        // back counts down only on lines by `who`; back = 1 returns the second-newest of them. A
        // null string means the speaker said nothing.
        const QStringList lines = ChatLines(chatBytes(), 0).toStringList();
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            if (line->startsWith(who + QStringLiteral(": ")) && back-- == 0) {
                return line->mid(who.size() + 2);
            }
        }
        return QString();
    }

    // Read against the game's current host name, so tests set hostName before they count calls.
    // The array is indexed by the called number.
    std::array<bool, 76> calledSoFar() {
        return readChat(chatBytes(), game->chat().hostName).called;
    }

    // A card whose four corners win the first jackpot, and whose diagonal from top left to
    // bottom right (corners, cells 7 and 19, the free spot) then wins the BINGO.
    static std::array<int, 25> playedCard() { return kLowCard; }

    // Lets the host call until every number of the given cells of the played card is out.
    void stepUntilCalled(std::initializer_list<std::size_t> cells) {
        // Bounded at 75 steps, the count of numbers, so the loop ends even if a cell's number
        // never shows.
        const std::array<int, 25> card = playedCard();
        for (int move = 0; move < 75; ++move) {
            const std::array<bool, 76> called = calledSoFar();
            // card[cell] is the number printed in that cell, used as the index into the called
            // array. The loop stops once all the given cells are covered.
            if (std::all_of(cells.begin(), cells.end(),
                            [&](std::size_t cell) { return called[std::size_t(card[cell])]; })) {
                return;
            }
            room.step(1);
        }
    }

    long callsSoFar() {
        const std::array<bool, 76> called = calledSoFar();
        return std::count(called.begin(), called.end(), true);
    }

    void stepUntilTheCallsBegin() {
        // Steps until the host says "No more cards", the line the tests treat as the start of the
        // calls, giving up after 20 steps.
        for (int move = 0; move < 20 && !chat().contains(QStringLiteral("No more cards")); ++move) {
            room.step(1);
        }
    }

    bool hostSaidSince(const QString& marker, const QString& words) {
        const QString text = chat();
        // Searches for the words only from the last place the marker appears.
        return text.indexOf(words, text.lastIndexOf(marker)) >= 0;
    }

private slots:
    void initTestCase() {
        // The demo bridge writes its chat log into the working folder.
        QVERIFY(QDir::setCurrent(workDir.path()));
        loaded = loadBridge();
        QVERIFY2(loaded.bridge, qPrintable(loaded.error));
        QVERIFY(room.ready());

        libraryChat = std::make_unique<LibraryChat>(*loaded.bridge, clock);
        Environment env{
            libraryChat.get(),          ui, clock, random, settingsDir.path(), workDir.path(),
            QSize(1920 * 15, 1080 * 15)};
        game = std::make_unique<Game>(env);
        // Started once for the whole class. The game, its chat session and its host name carry
        // across tests, while only the room is restarted per test.
        game->startUp();
    }

    // Every test restarts the room with seed 2024, so the host's draw is the same each time.
    void init() { room.restart(2024); }

    void theHostGreetsAndGetHostFindsTheirName() {
        room.step(1);
        // One step lets the host greet, and refreshHostName must pick the host's name out of that
        // greeting.
        game->refreshHostName();
        QCOMPARE(game->chat().hostName, kDemoHost);
        stepUntilTheCallsBegin();
        room.step(3);
        const QByteArray bytes = chatBytes();
        const QStringList lines =
            ChatLines(readChat(bytes, game->chat().hostName).cut, 0).toStringList();
        // Call lines are told apart by two spaces after the colon, and only the cut text readChat
        // returns is searched. After three steps past the start, exactly three calls must show.
        const QStringList calls = lines.filter(kDemoHost + QStringLiteral(":  "));
        QCOMPARE(calls.size(), 3);
        for (const QString& line : calls) {
            QVERIFY2(line.startsWith(kDemoHost + QStringLiteral(":  ")) && line.endsWith(u' '),
                     qPrintable(line));
        }
        std::array<bool, 76> called = calledSoFar();
        QCOMPARE(std::count(called.begin(), called.end(), true), 3);
    }

    // A card program that starts a new game at the marker must see it before it registers, or
    // it keeps the last game's calls.
    void theGameOpensWithStartingNewGameBeforeAskingForCards() {
        room.step(1);
        const QStringList lines = ChatLines(chatBytes(), 0).toStringList();
        const auto opening = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(QStringLiteral("STARTING NEW GAME"));
        });
        const auto askForCards = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(QStringLiteral("Please register your cards"));
        });
        QVERIFY(opening != lines.end() && askForCards != lines.end());
        // The new-game line must come before the request for cards.
        QVERIFY(opening < askForCards);
        QCOMPARE(*opening,
                 kDemoHost + QStringLiteral(": STARTING NEW GAME - game 1 is open for cards."));
        // After a single step the calls have not begun.
        QVERIFY(!chat().contains(QStringLiteral("No more cards")));
    }

    void aFalseClaimIsRefusedAndAGoodOneConfirmed() {
        room.step(1);
        game->refreshHostName();
        ChatSession& link = game->chatSession();
        const QString host = game->chat().hostName;

        // Registering is the first send of this test, and the host must accept it for game 1.
        QVERIFY(link.sendToHost(host, registration(playedCard())));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Thank you Guest, card 1 is registered for game 1."));
        link.sendToHost(host, QStringLiteral("*** BINGO ***"));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Sorry Guest, the calls of game 1 have not begun yet."));

        stepUntilTheCallsBegin();
        room.step(1); // no line or pattern can be complete after one call
        link.sendToHost(host, QStringLiteral("*** BINGO ***"));
        QVERIFY2(
            lastLineOf(kDemoHost).startsWith(QStringLiteral("Sorry Guest, that BINGO is not good")),
            qPrintable(lastLineOf(kDemoHost)));
        link.sendToHost(host, QStringLiteral("*** JACKPOT ***"));
        QVERIFY(lastLineOf(kDemoHost).startsWith(
            QStringLiteral("Sorry Guest, that JACKPOT is not good")));

        // Cells 0, 4, 20 and 24 are the corners of the 5 by 5 card, counted row by row, so once
        // their numbers are out FOUR CORNERS holds.
        stepUntilCalled({0, 4, 20, 24});
        link.sendToHost(host, QStringLiteral("*** JACKPOT ***"));
        QCOMPARE(
            lastLineOf(kDemoHost),
            QStringLiteral("JACKPOT is good! FOUR CORNERS on card 1 of Guest. Congratulations!"));
        // Cells 0, 6, 18 and 24 are the diagonal from top left to bottom right. The centre cell is
        // left out.
        stepUntilCalled({0, 6, 18, 24});
        link.sendToHost(host, QStringLiteral("*** BINGO ***"));
        // The win is the second-newest host line, because the host follows it with the line giving
        // the draw's seed.
        QCOMPARE(lastLineOf(kDemoHost, 1),
                 QStringLiteral("BINGO is good! Guest wins game 1 with card 1. Congratulations!"));
        QVERIFY(lastLineOf(kDemoHost).startsWith(QStringLiteral("Draw for game 1 was seed ")));
        QCOMPARE(lastLineOf(QStringLiteral("Guest")), QStringLiteral("*** BINGO ***"));
        QVERIFY(ui.messages.empty());

        // A confirmed win ends the game: the host opens the next one instead of calling on.
        const std::array<bool, 76> calledAtTheWin = calledSoFar();
        room.step(1);
        QVERIFY(chat().contains(QStringLiteral("STARTING NEW GAME - game 2 is open for cards.")));
        // Value-initialised, so every entry is false: once the next game opens, no number counts
        // as called.
        const std::array<bool, 76> noneCalled{};
        QVERIFY(calledSoFar() == noneCalled);
        QVERIFY(calledAtTheWin != noneCalled);
    }

    // It used to be thanked for, then dropped when the next game opened.
    void aCardRegisteredAfterAWinCountsForTheNextGame() {
        room.step(1);
        // Set directly, so lastLineOf and the sends do not depend on an earlier refreshHostName.
        game->chat().hostName = kDemoHost;
        ChatSession& link = game->chatSession();
        link.sendToHost(kDemoHost, registration(playedCard()));
        stepUntilTheCallsBegin();
        stepUntilCalled({0, 6, 18, 24});
        link.sendToHost(kDemoHost, QStringLiteral("*** BINGO ***"));
        QVERIFY(lastLineOf(kDemoHost, 1).startsWith(QStringLiteral("BINGO is good!")));

        // Sent after the win, and the reply must say the card is registered for game 2.
        link.sendToHost(kDemoHost, registration(playedCard()));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Thank you Guest, card 1 is registered for game 2."));
        room.step(1);
        stepUntilTheCallsBegin();
        room.step(1);
        // A BINGO after one call of game 2 is judged "not good" rather than refused for lack of a
        // card, which shows the card was carried into game 2.
        link.sendToHost(kDemoHost, QStringLiteral("*** BINGO ***"));
        QVERIFY2(
            lastLineOf(kDemoHost).startsWith(QStringLiteral("Sorry Guest, that BINGO is not good")),
            qPrintable(lastLineOf(kDemoHost)));
    }

    // Numbers already out would let anyone make up a winning card.
    void aCardRegisteredDuringTheCallsWaitsForTheNextGame() {
        room.step(1);
        stepUntilTheCallsBegin();
        // Five calls are already out, so the registration goes to game 2, and a claim in game 1
        // finds no card.
        room.step(5);
        ChatSession& link = game->chatSession();
        link.sendToHost(kDemoHost, registration(playedCard()));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Thank you Guest, card 1 is registered for game 2. Game 1 is "
                                "already under way."));
        link.sendToHost(kDemoHost, QStringLiteral("*** BINGO ***"));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Sorry Guest, you have no card registered for game 1."));
    }

    // A new player gets a minute to find the Host button; once a card is in, the calls begin
    // soon, and then come at a pace a person can follow.
    void theHostWaitsForTheFirstCardThenCallsEveryFourSeconds() {
        room.advance(0); // the first game opens as the room starts
        QVERIFY(chat().contains(QStringLiteral("STARTING NEW GAME")));
        QVERIFY(chat().contains(
            QStringLiteral("The calls begin in 60 seconds, or 8 seconds after the first card.")));
        // Times are in milliseconds. With no card, the calls begin exactly 60 000 ms after the
        // game opens, not one millisecond sooner.
        room.advance(59000);
        QVERIFY(!chat().contains(QStringLiteral("No more cards")));
        room.advance(1000);
        QVERIFY(chat().contains(QStringLiteral("No more cards")));

        room.restart(2024);
        room.advance(0);
        room.advance(20000);
        game->chatSession().sendToHost(kDemoHost, registration(playedCard()));
        // A card sent at 20 s brings the calls to 8000 ms after it: 7999 ms shows none, and one
        // more millisecond does.
        room.advance(7999);
        QVERIFY(!chat().contains(QStringLiteral("No more cards")));
        room.advance(1);
        QVERIFY(chat().contains(QStringLiteral("No more cards")));
        game->chat().hostName = kDemoHost;
        // Each later call comes exactly 4000 ms after the one before, checked by stopping 1 ms
        // short each time.
        for (int call = 1; call <= 3; ++call) {
            room.advance(3999);
            QCOMPARE(callsSoFar(), call - 1);
            room.advance(1);
            QCOMPARE(callsSoFar(), call);
        }
    }

    void aMessageToSomeoneElseReachesNoHost() {
        room.step(1);
        // "Nell" is only part of the host's name, so the message reaches nobody. The host's last
        // line is still its greeting or its request for cards, and the bridge reports that nobody
        // of that name is here.
        game->chatSession().sendToHost(QStringLiteral("Nell"), QStringLiteral("*** BINGO ***"));
        QVERIFY(lastLineOf(kDemoHost).startsWith(QStringLiteral("Hello everyone")) ||
                lastLineOf(kDemoHost).startsWith(QStringLiteral("Please register")));
        QVERIFY(chat().contains(QStringLiteral("Nobody called \"Nell\" is here")));
    }

    void afterAllNumbersTheHostStartsANewGame() {
        room.step(1);
        stepUntilTheCallsBegin();
        // 75 steps after the calls begin bring every number out. Counting from begin() + 1 skips
        // index 0, and two more steps give the closing line and the new game.
        room.step(75);
        game->chat().hostName = kDemoHost;
        std::array<bool, 76> called = calledSoFar();
        QCOMPARE(std::count(called.begin() + 1, called.end(), true), 75);
        room.step(2);
        QVERIFY(chat().contains(QStringLiteral("All 75 numbers are out")));
        QVERIFY(chat().contains(QStringLiteral("STARTING NEW GAME - game 2 is open for cards.")));
    }

    void theChatCanBeWatchedInTheLogFile() {
        room.step(1);
        // The demo bridge writes demo-chat.log in the working folder set in initTestCase, with
        // lines ended by "\n".
        QFile log(QDir(workDir.path()).filePath(QStringLiteral("demo-chat.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(
            "Nell Brightwater: Hello everyone, YOUR HOST IS Nell Brightwater\n"));
    }

    // Left running for days, the log used to grow without end.
    void theLogKeepsToItsLastMegabyte() {
        const QString path = QDir(workDir.path()).filePath(QStringLiteral("demo-chat.log"));
        // 1500 lines of 1000 'x' each come to well over a megabyte, so the log must have dropped
        // its older part.
        const QString filler(1000, u'x');
        for (int message = 0; message < 1500; ++message) {
            game->chatSession().sendToHost(QStringLiteral("Nobody"), filler);
        }
        game->chatSession().sendToHost(QStringLiteral("Nobody"), QStringLiteral("the last words"));
        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // The log must stay between half a megabyte and one megabyte, begin at the start of a
        // line, and still end with the last message and the bridge's reply to it.
        QVERIFY2(text.size() <= 1024 * 1024, QByteArray::number(text.size()).constData());
        QVERIFY(text.size() >= 512 * 1024);
        QVERIFY(text.startsWith("Guest: xxx") || text.startsWith("*** Nobody"));
        QVERIFY(text.endsWith("Guest: the last words\n*** Nobody called \"Nobody\" is here to read "
                              "that ***\n"));
    }

    void cleanupTestCase() {
        // Closes the session, then leaves the temporary working folder before that folder is
        // removed.
        game->chatSession().close();
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(DemoBridgeTest)
#include "test_demo_bridge.moc"
