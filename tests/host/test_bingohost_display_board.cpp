// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/display_board.h"
#include "bingohost/display_files.h"
#include "host/host_engine.h"
#include "rules/lines.h"
#include "support/files.h"
#include "support/test_card.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The engine's words go nowhere: the board follows the game, not the chat.
class NoChat final : public HostOutput {
public:
    // NoChat gives both HostOutput sayings empty bodies, so the engine can talk as much as it
    // likes and the test sees only what reaches the board and its files.
    void sayInChannel(const std::string&) override {}
    void sayToPlayer(const std::string&, const std::string&) override {}
};

// Each card is kLowCard with only its first number changed, so card(6), card(7) and card(8) are
// three different cards, and two calls of card(7) give the same card twice.
TestCard card(int first) {
    TestCard card;
    card.numbers = kLowCard;
    card.numbers[0] = first; // another card for each first number of the B column
    return card;
}

} // namespace

// The board and its files following the real engine through two games.
class BingoHostDisplayBoardTest : public QObject {
    Q_OBJECT

private:
    // Both slots share this one temporary folder; the second slot removes the latest.txt that its
    // own files.start() has just written there.
    QTemporaryDir folder_;

    // Reads a file in the shared folder by its bare name through the contents() helper and returns
    // its bytes, so a comparison sees exactly what was written, newlines included.
    QByteArray file(const char* name) const {
        return contents(QDir(folder_.path()).filePath(QLatin1StringView(name)));
    }

private slots:
    void followsTheEngineThroughTwoGames() {
        HostSettings settings;
        settings.hostName = "BingoHost";
        settings.games = 2;
        NoChat chat;
        // A fixed seed makes the engine draw the same calls and jackpots on every run, so the
        // expected jackpots of games 1 and 2 hold.
        SeededRandomSource random(26);
        HostEngine engine(settings, chat, random, HostTime(0));
        DisplayBoard board;
        engine.setObserver(&board);
        DisplayFiles files(board, folder_.path());
        QString problem;
        // start() writes the first files at once; if it fails, the reason it fills in is shown
        // with the failure.
        QVERIFY2(files.start(&problem), qPrintable(problem));
        QCOMPARE(file("latest.txt"), QByteArray());
        // Before any call, called.txt holds one newline-ended line per column letter and no
        // numbers.
        QCOMPARE(file("called.txt"), QByteArray("B\nI\nN\nG\nO\n"));
        QCOMPARE(board.phase(), DisplayBoard::Phase::Starting);

        engine.makeNextMove();
        QCOMPARE(board.phase(), DisplayBoard::Phase::Open);
        QCOMPARE(board.game(), 1);
        QCOMPARE(board.jackpot(), JackpotPattern::FourCorners);
        engine.receivePrivate(engine.now(), "Ann", card(6).message().toStdString());
        engine.receivePrivate(engine.now(), "Ann", card(7).message().toStdString());
        engine.receivePrivate(engine.now(), "Ann", card(7).message().toStdString()); // again
        engine.receivePrivate(engine.now(), "Bob", card(8).message().toStdString());
        // Registrations holds players, then cards: Ann and Bob make two players, and Ann's two
        // cards plus Bob's one make three, because the repeated card 7 is not counted again.
        QCOMPARE(board.registered(), (Registrations{2, 3}));

        engine.makeNextMove();
        QCOMPARE(board.phase(), DisplayBoard::Phase::Calling);
        // A card sent now is for the next game: this game's count stays.
        engine.receivePrivate(engine.now(), "Cy", card(9).message().toStdString());
        QCOMPARE(board.registered(), (Registrations{2, 3}));

        // The calls in order, and in the files once the event loop has turned.
        const auto called = [&] {
            // The flags are indexed by the called number itself, so number 42 sets flags[42].
            CalledNumbers flags{};
            for (int number : engine.calls()) {
                flags[std::size_t(number)] = true;
            }
            return flags;
        };
        // The engine calls until Ann's first card holds a complete line; only then is her later
        // BINGO claim a true one, and the number of calls this takes depends on the seed.
        while (!hasCompleteLine(engine.cardsOf("Ann").front().coveredBy(called()))) {
            engine.makeNextMove();
        }
        // The board keeps the calls in the engine's order, not sorted.
        QCOMPARE(board.calls(), QList<int>(engine.calls().begin(), engine.calls().end()));
        const int latest = engine.calls().back();
        // The files are written once the event loop turns, so this waits for them; the board and
        // the file must agree on how a number is written.
        QTRY_COMPARE(file("latest.txt"), DisplayBoard::numberText(latest).toUtf8());
        const QList<QByteArray> calledLines = file("called.txt").split('\n');
        // Five newline-ended lines split at each newline give six pieces, the last one empty.
        QCOMPARE(calledLines.size(), 6);
        for (int number : engine.calls()) {
            const QByteArray& line = calledLines.at((number - 1) / 15);
            QVERIFY(line.split(' ').contains(QByteArray::number(number)));
        }
        const QJsonObject state = QJsonDocument::fromJson(board.json()).object();
        QCOMPARE(state.value(QStringLiteral("calls")).toArray().size(),
                 qsizetype(engine.calls().size()));
        // The board stamps each call with a time; a positive value shows the latest call was
        // stamped.
        QVERIFY(state.value(QStringLiteral("latestCalledAt")).toDouble() > 0);

        engine.receivePrivate(engine.now(), "Ann", "*** BINGO ***");
        // A valid claim ends the game on the board at once, before any further move.
        QCOMPARE(board.phase(), DisplayBoard::Phase::Over);
        QTRY_COMPARE(file("winners.txt"), QByteArray("Game 1 BINGO: Ann, card 1\n"));

        // The next game starts clear, with Cy's card counted and the other jackpot.
        engine.makeNextMove();
        QCOMPARE(board.game(), 2);
        // The second game's jackpot differs from the first game's FourCorners.
        QCOMPARE(board.jackpot(), JackpotPattern::InnerSquare);
        QVERIFY(board.calls().isEmpty());
        // Only Cy's card, sent while game 1 was calling, counts for game 2, giving one player and
        // one card.
        QCOMPARE(board.registered(), (Registrations{1, 1}));
        QTRY_COMPARE(file("latest.txt"), QByteArray());
        // winners.txt keeps game 1's winner while the next game starts; only latest.txt is
        // cleared.
        QCOMPARE(file("winners.txt"), QByteArray("Game 1 BINGO: Ann, card 1\n"));

        engine.finish();
        QCOMPARE(board.phase(), DisplayBoard::Phase::Finished);
    }

    void aFileThatCannotBeWrittenLeavesTheOthersGoing() {
        DisplayBoard board;
        // With no engine, the test plays the observer's events straight into the board through
        // this reference.
        HostObserver& game = board;
        DisplayFiles files(board, folder_.path());
        QString problem;
        QVERIFY(files.start(&problem));
        // A folder in the way of latest.txt: it cannot be replaced.
        QVERIFY(QFile::remove(QDir(folder_.path()).filePath(QStringLiteral("latest.txt"))));
        // A folder under latest.txt's name means the file can no longer be written.
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("latest.txt")));
        game.gameOpened(1, JackpotPattern::None, {});
        game.callsBegan();
        game.numberCalled(61);
        // called.txt is still brought up to date, with 61 on the O line, though latest.txt fails.
        QTRY_COMPARE(file("called.txt"), QByteArray("B\nI\nN\nG\nO 61\n"));
        QVERIFY(QFileInfo(QDir(folder_.path()).filePath(QStringLiteral("latest.txt"))).isDir());

        // A folder that cannot be made is said at start.
        DisplayFiles nowhere(board, QDir(folder_.path()).filePath(QStringLiteral("called.txt")));
        QVERIFY(!nowhere.start(&problem));
        QVERIFY2(problem.contains(QStringLiteral("called.txt")), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(BingoHostDisplayBoardTest)
#include "test_bingohost_display_board.moc"
