#include "chatlink/bridge_loader.h"
#include "chatlink/transcript.h"
#include "core/random_source.h"
#include "play/game.h"
#include "support/fake_clock.h"
#include "support/fake_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
const QString kDemoHost = QStringLiteral("Nell Brightwater");

// Card cells column by column, 0 for the free spot: "Bingo " and two digits a cell, "99" free.
QString registration(const std::array<int, 25>& cells) {
    QString text = QStringLiteral("Bingo ");
    for (int n : cells) {
        text += n == 0 ? QStringLiteral("99") : QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
    }
    return text;
}
} // namespace

// A short game against the simulated host, through the program's own loader (which finds the
// demo bridge beside the test programs) and the program's own chat link and transcript.
class DemoBridgeTest : public QObject {
    Q_OBJECT

    QTemporaryDir workDir;
    QTemporaryDir settingsDir;
    LoadedBridge loaded;
    FakeClock clock;
    FakeUi ui{clock};
    RandomSource random{99};
    std::unique_ptr<Game> game;
    void (*setPace)(int) = nullptr;
    void (*step)(int) = nullptr;
    void (*reset)(unsigned) = nullptr;

    QString chat() {
        game->link().getAllText();
        return game->model().chatText;
    }

    QString lastLineOf(const QString& who) {
        const QStringList lines = Transcript::splitLines(chat());
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            if (line->startsWith(who + QStringLiteral(": "))) {
                return line->mid(who.size() + 2);
            }
        }
        return QString();
    }

    std::array<bool, 76> calledSoFar() {
        std::array<bool, 76> called{};
        Transcript::recogniseCalls(Transcript::newGameCut(chat()), game->model().hostName, called);
        return called;
    }

    // Lets the host call until the numbers for a winning card are out: two of B, one each of
    // I and G, and two of O, for the diagonal through the free spot and the four corners.
    std::array<int, 25> winningCardOnceCalled() {
        for (int move = 0; move < 75; ++move) {
            step(1);
            const std::array<bool, 76> called = calledSoFar();
            std::array<std::vector<int>, 5> byColumn;
            for (int n = 1; n <= 75; ++n) {
                if (called[std::size_t(n)]) {
                    byColumn[std::size_t((n - 1) / 15)].push_back(n);
                }
            }
            if (byColumn[0].size() >= 2 && !byColumn[1].empty() && !byColumn[3].empty() &&
                byColumn[4].size() >= 2) {
                std::array<int, 25> card = cardOfUncalled(called);
                card[0] = byColumn[0][0];
                card[4] = byColumn[0][1];
                card[6] = byColumn[1][0];
                card[18] = byColumn[3][0];
                card[20] = byColumn[4][0];
                card[24] = byColumn[4][1];
                return card;
            }
        }
        return {};
    }

    // A card of numbers not called yet, each in its own column.
    static std::array<int, 25> cardOfUncalled(const std::array<bool, 76>& called) {
        std::array<int, 25> card{};
        for (int column = 0; column < 5; ++column) {
            int n = column * 15 + 1;
            for (int row = 0; row < 5; ++row) {
                const std::size_t cell = std::size_t(column * 5 + row);
                if (cell == 12) {
                    continue;
                }
                while (called[std::size_t(n)]) {
                    ++n;
                }
                card[cell] = n++;
            }
        }
        return card;
    }

    void stepUntilTheGameStarts() {
        for (int move = 0; move < 20 && !chat().contains(QStringLiteral("STARTING NEW GAME"));
             ++move) {
            step(1);
        }
    }

private slots:
    void initTestCase() {
        // The demo bridge writes its chat log into the working folder.
        QVERIFY(QDir::setCurrent(workDir.path()));
        loaded = loadBridge();
        QVERIFY2(loaded.bridge, qPrintable(loaded.error));
        QLibrary hooks(QCoreApplication::applicationDirPath() + QStringLiteral("/wadapi"));
        setPace = reinterpret_cast<void (*)(int)>(hooks.resolve("DemoSetPace"));
        step = reinterpret_cast<void (*)(int)>(hooks.resolve("DemoStep"));
        reset = reinterpret_cast<void (*)(unsigned)>(hooks.resolve("DemoReset"));
        QVERIFY(setPace && step && reset);
        setPace(0);

        Environment env{
            loaded.bridge.get(),        ui, clock, random, settingsDir.path(), workDir.path(),
            QSize(1920 * 15, 1080 * 15)};
        game = std::make_unique<Game>(env);
        game->startUp();
    }

    void init() { reset(2024); }

    void theHostGreetsAndGetHostFindsTheirName() {
        step(1);
        game->refreshHostName();
        QCOMPARE(game->model().hostName, kDemoHost);
        stepUntilTheGameStarts();
        step(3);
        const QStringList lines = Transcript::splitLines(Transcript::newGameCut(chat()));
        QCOMPARE(lines.size(), 3);
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(kDemoHost + QStringLiteral(":  ")) && line.endsWith(u' '),
                     qPrintable(line));
        }
        std::array<bool, 76> called = calledSoFar();
        QCOMPARE(std::count(called.begin(), called.end(), true), 3);
    }

    void aFalseClaimIsRefusedAndAGoodOneConfirmed() {
        step(1);
        game->refreshHostName();
        stepUntilTheGameStarts();
        ChatLink& link = game->link();
        const QString host = game->model().hostName;

        const std::array<int, 25> winning = winningCardOnceCalled();
        QVERIFY(winning[0] != 0);
        link.sendToHost(host, registration(cardOfUncalled(calledSoFar())));
        QCOMPARE(game->model().linkStatus, QStringLiteral("0"));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Thank you You, card 1 is registered for game 1."));
        link.sendToHost(host, QStringLiteral("*** BINGO ***"));
        QVERIFY2(
            lastLineOf(kDemoHost).startsWith(QStringLiteral("Sorry You, that BINGO is not good")),
            qPrintable(lastLineOf(kDemoHost)));
        link.sendToHost(host, QStringLiteral("*** JACKPOT ***"));
        QVERIFY(lastLineOf(kDemoHost).startsWith(
            QStringLiteral("Sorry You, that JACKPOT is not good")));

        link.sendToHost(host, registration(winning));
        QCOMPARE(lastLineOf(kDemoHost),
                 QStringLiteral("Thank you You, card 2 is registered for game 1."));
        link.sendToHost(host, QStringLiteral("*** JACKPOT ***"));
        QVERIFY2(lastLineOf(kDemoHost).startsWith(
                     QStringLiteral("JACKPOT is good! FOUR CORNERS on card 2")),
                 qPrintable(lastLineOf(kDemoHost)));
        link.sendToHost(host, QStringLiteral("*** BINGO ***"));
        QVERIFY2(lastLineOf(kDemoHost).startsWith(
                     QStringLiteral("BINGO is good! You wins game 1 with card 2")),
                 qPrintable(lastLineOf(kDemoHost)));
        QCOMPARE(lastLineOf(QStringLiteral("You")), QStringLiteral("*** BINGO ***"));
        QVERIFY(ui.messages.empty());

        // A confirmed win ends the game: the host starts the next one instead of calling on.
        const std::array<bool, 76> calledAtTheWin = calledSoFar();
        step(3);
        QVERIFY(chat().contains(QStringLiteral("Game 2 is next.")));
        QVERIFY(calledSoFar() == calledAtTheWin);
    }

    void aMessageToSomeoneElseReachesNoHost() {
        step(1);
        game->link().sendToHost(QStringLiteral("Nell"), QStringLiteral("*** BINGO ***"));
        QVERIFY(lastLineOf(kDemoHost).startsWith(QStringLiteral("Hello everyone")) ||
                lastLineOf(kDemoHost).startsWith(QStringLiteral("Please register")));
        QVERIFY(chat().contains(QStringLiteral("Nobody called \"Nell\" is here")));
    }

    void afterAllNumbersTheHostStartsANewGame() {
        step(1);
        stepUntilTheGameStarts();
        step(75);
        game->model().hostName = kDemoHost;
        std::array<bool, 76> called = calledSoFar();
        QCOMPARE(std::count(called.begin() + 1, called.end(), true), 75);
        step(3);
        QVERIFY(chat().contains(QStringLiteral("All 75 numbers are out")));
        QVERIFY(chat().contains(QStringLiteral("Game 2 is next.")));
    }

    void theChatCanBeWatchedInTheLogFile() {
        step(1);
        QFile log(QDir(workDir.path()).filePath(QStringLiteral("demo-chat.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(
            "Nell Brightwater: Hello everyone, YOUR HOST IS Nell Brightwater\n"));
    }

    void cleanupTestCase() {
        game->link().close();
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(DemoBridgeTest)
#include "test_demo_bridge.moc"
