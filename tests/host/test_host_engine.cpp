// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/transcript.h"
#include "core/chat_lines.h"
#include "host/host_engine.h"
#include "rules/wire_forms.h"
#include "support/test_card.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>

using namespace std::chrono_literals;

namespace {
// Cells column by column, 0 for the free spot.
using Cells = std::array<int, 25>;

// The same card with every number moved down its column by `shift` (0..10): all distinct cards.
Cells shiftedCard(int shift) {
    Cells cells = kLowCard;
    for (int& n : cells) {
        // Zero stays zero, so the free spot keeps its place; every other number moves up by shift.
        // For example, shift 3 turns 1 into 4 and 61 into 64.
        n = n == 0 ? 0 : n + shift;
    }
    return cells;
}

std::string cardMessage(const Cells& cells) {
    // TestCard turns the cells into the private message a player sends to register the card.
    return TestCard{cells}.message().toStdString();
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// What the host said, in order, and where.
class RecordingOutput final : public HostOutput {
public:
    // There is one entry per line the host said. An empty player with answer false is the game's
    // own channel news, an empty player with answer true is a channel reply, and a non-empty
    // player is a private message.
    struct Said {
        std::string player; // empty: said in the channel
        std::string text;
        bool answer = false; // said in the channel in answer to someone
    };
    // said keeps every line in order, while the lists below hold only what the typed hooks
    // received. This lets tests check structured results beside the text.
    std::vector<Said> said;
    std::vector<CardRegistered> registrations;
    std::vector<ClaimAnswer::Kind> claimAnswers;
    int scoreChanges = 0;

    void sayInChannel(const std::string& text) override { said.push_back({{}, text}); }
    // Replies are kept apart from the game's own lines by the answer flag alone.
    void sayAnswerInChannel(const std::string& text) override { said.push_back({{}, text, true}); }
    void sayToPlayer(const std::string& player, const std::string& text) override {
        said.push_back({player, text});
    }
    void sayCardRegistered(const std::string& player, const CardRegistered& registration,
                           const std::string& text) override {
        registrations.push_back(registration);
        // The tests still expect the registration text in said, and it gets there by way of
        // HostOutput's own version.
        HostOutput::sayCardRegistered(player, registration, text);
    }
    void sayClaimAnswer(const std::string& player, const ClaimAnswer& answer,
                        const std::string& text) override {
        claimAnswers.push_back(answer.kind);
        HostOutput::sayClaimAnswer(player, answer, text);
    }
    // Only counts notices. One good BINGO yields exactly one.
    void scoresChanged() override { ++scoreChanges; }

    // This is the last line of any kind, private or in the channel. It is an empty QString when
    // nothing has been said.
    QString last() const { return said.empty() ? QString() : q(said.back().text); }
    QString lastTo(const std::string& player) const {
        // Searching from the back means the newest line to that player wins. An empty name selects
        // channel lines, which is how lastInChannel works.
        for (auto s = said.rbegin(); s != said.rend(); ++s) {
            if (s->player == player) {
                return q(s->text);
            }
        }
        return QString();
    }
    QString lastInChannel() const { return lastTo({}); }
    // What was said in the channel `back` lines before the last.
    QString inChannelFromEnd(int back) const {
        const QStringList lines = channel();
        // back 0 is the last channel line and 1 the one before it. For example, with 5 channel
        // lines and back 1 the index is 3, and an index out of range gives an empty string.
        return lines.value(lines.size() - 1 - back);
    }
    QStringList channel() const {
        QStringList lines;
        for (const Said& s : said) {
            if (s.player.empty()) {
                lines << q(s.text);
            }
        }
        return lines;
    }
    // What was said in the channel in answer to someone, or as the game's own news.
    QStringList channelLines(bool answers) const {
        QStringList lines;
        for (const Said& s : said) {
            // A private line never matches either way, because its player is set.
            if (s.player.empty() && s.answer == answers) {
                lines << q(s.text);
            }
        }
        return lines;
    }
};

// A host named Sam with the default rules, started at moment 0.
struct Table {
    // Seed 1 by default makes the draw repeatable, and the engine's clock starts at 0 ms. An empty
    // host name becomes "Sam", the name every expected line here uses.
    explicit Table(HostSettings settings = {}, std::uint32_t seed = 1) : random(seed) {
        if (settings.hostName.empty()) {
            settings.hostName = "Sam";
        }
        // output and random are declared before host, so they are built first. host, declared
        // last, is destroyed first.
        host = std::make_unique<HostEngine>(settings, output, random, 0ms);
    }

    void openGame() {
        // The first move opens game 1 with the greeting, the seal, the jackpot rule and the call
        // for cards.
        host->makeNextMove();
        QCOMPARE(host->phase(), HostPhase::Registration);
    }
    void startCalls() {
        // This also works before the first game: moves are made until the phase leaves
        // Registration and BeforeFirstGame. Callers then make one more move for the first call, as
        // in the newcomer test, where calls() has size 1 after it.
        while (host->phase() == HostPhase::Registration ||
               host->phase() == HostPhase::BeforeFirstGame) {
            host->makeNextMove();
        }
    }
    void send(const std::string& player, const std::string& message) {
        // The engine's own now() is used as the arrival time.
        host->receivePrivate(host->now(), player, message);
    }
    void registerCard(const std::string& player, const Cells& cells) {
        send(player, cardMessage(cells));
    }
    bool called(int number) const {
        const auto& calls = host->calls();
        return std::find(calls.begin(), calls.end(), number) != calls.end();
    }
    // Calls until every given number is out.
    void callUntil(std::initializer_list<int> numbers) {
        // The check comes before each move, so no call is made once every given number is out. The
        // loop is bounded by kNumbers moves and stops if the game leaves Calling, for example
        // after a good claim.
        for (int move = 0; move < HostEngine::kNumbers && host->phase() == HostPhase::Calling;
             ++move) {
            if (std::all_of(numbers.begin(), numbers.end(), [&](int n) { return called(n); })) {
                return;
            }
            host->makeNextMove();
        }
    }

    RecordingOutput output;
    SeededRandomSource random;
    std::unique_ptr<HostEngine> host;
};
} // namespace

class HostEngineTest : public QObject {
    Q_OBJECT
private slots:
    void aMalformedCardIsAnsweredWithTheReasonAndNotKept_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        // A card message is "Bingo " followed by 25 two-digit pairs, column by column, five cells
        // a column. Cells 0 to 4 are B, 12 is the middle of N, and 20 to 24 are O.
        const QString good = q(cardMessage(kLowCard));
        auto withPair = [&](int cell, const char* pair) {
            QString text = good;
            // Offset 6 skips "Bingo ". For example, cell 3's pair starts at 6 + 2 * 3 = 12.
            text.replace(6 + 2 * cell, 2, QLatin1String(pair));
            return text;
        };
        // Dropping the last two characters leaves 48 digits after the prefix.
        QTest::newRow("48 digits") << good.left(good.size() - 2)
                                   << "a card is \"Bingo \" and 50 digits, this one has 48 "
                                      "characters after \"Bingo \"";
        QTest::newRow("52 digits") << good + "66"
                                   << "a card is \"Bingo \" and 50 digits, this one has 52 "
                                      "characters after \"Bingo \"";
        QTest::newRow("a letter") << withPair(3, "0x")
                                  << "a card is \"Bingo \" and 50 digits, this one has other "
                                     "characters in it";
        QTest::newRow("no 99 in the middle")
            << withPair(12, "33") << "the middle of the N column is the free spot and must be 99";
        QTest::newRow("99 off the middle")
            << withPair(0, "99") << "99 is not a number of the B column (B is 1 to 15)";
        QTest::newRow("16 in column B")
            << withPair(4, "16") << "16 is not a number of the B column (B is 1 to 15)";
        QTest::newRow("15 in column I")
            << withPair(5, "15") << "15 is not a number of the I column (I is 16 to 30)";
        QTest::newRow("76 in column O")
            << withPair(24, "76") << "76 is not a number of the O column (O is 61 to 75)";
        // "00" is read as the number 0, which no column accepts. In the message the free spot is
        // written 99, not 0.
        QTest::newRow("00") << withPair(20, "00")
                            << "0 is not a number of the O column (O is 61 to 75)";
        // Cell 1 is set to 01, which is already on the card, so the number appears twice.
        QTest::newRow("a number twice") << withPair(1, "01") << "1 is on the card twice";
    }
    void aMalformedCardIsAnsweredWithTheReasonAndNotKept() {
        QFETCH(QString, message);
        QFETCH(QString, reason);
        Table table;
        table.openGame();
        table.send("Ann", message.toStdString());
        // The reason goes to Ann alone, and no card is kept for her.
        QCOMPARE(table.output.said.back().player, std::string("Ann"));
        QCOMPARE(table.output.last(), "Sorry Ann, I cannot read that card - " + reason + ".");
        QVERIFY(table.host->cardsOf("Ann").empty());
    }

    // The card finds its host from the last line with one of these markers, cut at its last
    // colon: a colon in them would hand the card a wrong name. The seal has a colon but no
    // marker.
    void aGameOpensWithTheGreetingThenStartingNewGameThenItsSealThenAsksForCards() {
        Table table;
        table.openGame();
        const QStringList lines = table.output.channel();
        QCOMPARE(lines.value(0), QStringLiteral("Hello everyone, YOUR HOST IS Sam"));
        QCOMPARE(lines.value(1), QStringLiteral("STARTING NEW GAME - game 1 is open for cards."));
        // The third channel line is the seal, recognised by parsing it with readDrawSeal.
        QVERIFY(readDrawSeal(lines.value(2).toStdString()));
        QVERIFY(lines.value(3).contains(QStringLiteral("FOUR CORNERS")));
        QVERIFY(lines.value(4).startsWith(QStringLiteral("Please register your cards now")));
        QByteArray chat;
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral("YOUR HOST IS")) || line.contains(u"STARTING NEW")) {
                QVERIFY2(!line.contains(u':'), qPrintable(line));
            }
            // Each line is written as the chat would log it: the nick, a colon, two spaces, the
            // text, a space and CRLF.
            chat += "Sam:  " + line.toLatin1() + " \r\n";
        }
        // hostFrom must still find Sam although the seal line in this transcript has a colon.
        QCOMPARE(Transcript::hostFrom(ChatLines(chat, 0)), QStringLiteral("Sam"));
        // Opening a game makes no calls.
        QVERIFY(table.host->calls().empty());
    }

    // A card that joins the channel after the greeting has no line to find its host in.
    void aNewcomerIsToldWhoTheHostIsWhateverTheGameIsDoing() {
        Table table;
        const auto greeting = [&] {
            table.host->greetNewcomer(table.host->now());
            return table.output.lastInChannel();
        };
        QCOMPARE(greeting(), QStringLiteral("YOUR HOST IS Sam, welcome! Game 1 is open for cards, "
                                            "send them to Sam privately."));
        table.registerCard("Ann", kLowCard);
        table.startCalls();
        // startCalls stops before the first call, so this move makes call 1 and game 1 is under
        // way.
        table.host->makeNextMove();
        QCOMPARE(greeting(), QStringLiteral("YOUR HOST IS Sam, welcome! Game 1 is under way; "
                                            "cards sent now count for the next game."));
        QCOMPARE(table.host->calls().size(), std::size_t(1)); // a greeting moves nothing on
        // These four numbers complete a line of kLowCard, so Ann's BINGO is good and the game
        // ends.
        table.callUntil({1, 17, 49, 65});
        table.send("Ann", "*** BINGO ***");
        QCOMPARE(table.host->phase(), HostPhase::GameOver);
        QCOMPARE(greeting(),
                 QStringLiteral("YOUR HOST IS Sam, welcome! The next game opens in a moment."));
        // Welcome lines never carry a colon or "STARTING", so a card looking for its host cannot
        // take a wrong name from them.
        for (const QString& line : table.output.channel()) {
            if (line.contains(QStringLiteral("welcome"))) {
                QVERIFY2(!line.contains(u':') && !line.contains(QStringLiteral("STARTING")),
                         qPrintable(line));
            }
        }
    }

    void theJackpotFollowsTheChoice_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QString>("rule");
        // Data columns hold plain ints, so the enums are cast both ways. In the rows below,
        // Alternating gives FOUR CORNERS in odd games and INNER SQUARE in even ones.
        const auto corners = int(JackpotPattern::FourCorners);
        const auto square = int(JackpotPattern::InnerSquare);
        const auto none = int(JackpotPattern::None);
        const QString cornersRule =
            "The jackpot of game %1 is FOUR CORNERS, the four corner numbers.";
        const QString squareRule =
            "The jackpot of game %1 is INNER SQUARE, the eight numbers around the free spot.";
        QTest::newRow("alternating, game 1")
            << int(JackpotChoice::Alternating) << 1 << corners << cornersRule.arg(1);
        QTest::newRow("alternating, game 2")
            << int(JackpotChoice::Alternating) << 2 << square << squareRule.arg(2);
        QTest::newRow("alternating, game 3")
            << int(JackpotChoice::Alternating) << 3 << corners << cornersRule.arg(3);
        QTest::newRow("four corners, game 2")
            << int(JackpotChoice::FourCorners) << 2 << corners << cornersRule.arg(2);
        QTest::newRow("inner square, game 1")
            << int(JackpotChoice::InnerSquare) << 1 << square << squareRule.arg(1);
        QTest::newRow("none, game 1")
            << int(JackpotChoice::None) << 1 << none << QStringLiteral("Game 1 has no jackpot.");
    }
    void theJackpotFollowsTheChoice() {
        QFETCH(int, choice);
        QFETCH(int, game);
        QFETCH(int, pattern);
        QFETCH(QString, rule);
        HostSettings settings;
        settings.jackpot = JackpotChoice(choice);
        Table table(settings);
        // Each game runs out: open, close, 75 calls, the end; the next move opens the next game.
        for (int move = 0; move < 1 + (game - 1) * 78; ++move) {
            table.host->makeNextMove();
        }
        QCOMPARE(table.host->gameNumber(), game);
        QCOMPARE(table.host->phase(), HostPhase::Registration);
        // The engine's pattern must agree with the rule it announced.
        QCOMPARE(int(table.host->jackpot()), pattern);
        const QStringList lines = table.output.channel();
        // The rule is the second-to-last channel line; the last one is the request for cards, as
        // the opening test shows.
        QVERIFY2(lines.at(lines.size() - 2).endsWith(rule), qPrintable(lines.at(lines.size() - 2)));
    }

    // Each number once, in the call form, then the end of the game and the opening of the next.
    void aGameRunsOutAfter75Calls() {
        Table table;
        table.openGame();
        table.host->makeNextMove();
        QCOMPARE(table.output.last(),
                 QStringLiteral("No more cards for game 1. Good luck everyone, here come the "
                                "numbers!"));
        // A call is a column letter, " - " and a number written without a leading zero, such as "G
        // - 46".
        const QRegularExpression callForm(QStringLiteral("^([BINGO]) - ([1-9][0-9]?)$"));
        std::set<int> numbers;
        for (int call = 1; call <= 75; ++call) {
            table.host->makeNextMove();
            const QRegularExpressionMatch match = callForm.match(table.output.last());
            QVERIFY2(match.hasMatch(), qPrintable(table.output.last()));
            const int number = match.captured(2).toInt();
            // (number - 1) / 15 picks the letter. For example, 46 gives 45 / 15 = 3, which is 'G',
            // and 15 gives 14 / 15 = 0, which is 'B'.
            QCOMPARE(match.captured(1).at(0).toLatin1(), "BINGO"[(number - 1) / 15]);
            numbers.insert(number);
        }
        // 75 distinct numbers, the smallest 1 and the largest 75, means each number from 1 to 75
        // was called exactly once.
        QCOMPARE(numbers.size(), std::size_t(75));
        QCOMPARE(*numbers.begin(), 1);
        QCOMPARE(*numbers.rbegin(), 75);
        // After the 75th call the game is still Calling; the next move ends it.
        QCOMPARE(table.host->phase(), HostPhase::Calling);

        table.host->makeNextMove();
        // The end line is second from last, because another channel line follows it in the same
        // move.
        QCOMPARE(table.output.inChannelFromEnd(1),
                 QStringLiteral("All 75 numbers are out and nobody claimed a BINGO. Game 1 is "
                                "over."));
        QCOMPARE(table.host->phase(), HostPhase::GameOver);
        QVERIFY(table.output.channelLines(true).isEmpty()); // nobody asked anything
        const std::size_t before = table.output.said.size();
        table.host->makeNextMove();
        // said.at(before) is the first line of the move that opens game 2.
        QCOMPARE(q(table.output.said.at(before).text),
                 QStringLiteral("Thank you for playing game 1."));
        QCOMPARE(table.host->gameNumber(), 2);
        QVERIFY(table.host->calls().empty());
    }

    void theSameSeedCallsTheSameGame() {
        auto callsOf = [](std::uint32_t seed) {
            Table table({}, seed);
            // Two moves open and close game 1, and 75 moves make every call, because no card was
            // registered.
            for (int move = 0; move < 2 + 75; ++move) {
                table.host->makeNextMove();
            }
            return table.host->calls();
        };
        QCOMPARE(callsOf(7), callsOf(7));
        // With a different seed the order of calls is different.
        QVERIFY(callsOf(7) != callsOf(8));
    }

    // However a game ends, its seed is revealed once, right after the end: the seed gives the
    // commitment sealed at the opening, and the calls were the sealed order's first ones.
    void eachGameIsSealedAtItsOpeningAndRevealedAtItsEnd_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("endLine"); // said right before the reveal; empty: after it
        QTest::addColumn<int>("calls");       // -1: as many as the win took
        QTest::newRow("all numbers out")
            << "all out"
            << "All 75 numbers are out and nobody claimed a BINGO. Game 1 is over." << 75;
        QTest::newRow("a good BINGO")
            << "bingo"
            << "BINGO is good! Ann wins game 1 with card 1. Congratulations!" << -1;
        QTest::newRow("the host stops during the calls") << "stop" << QString() << 10;
        QTest::newRow("the host stops before the calls") << "stop before calls" << QString() << 0;
    }
    void eachGameIsSealedAtItsOpeningAndRevealedAtItsEnd() {
        QFETCH(QString, ending);
        QFETCH(QString, endLine);
        QFETCH(int, calls);
        Table table;
        table.openGame();
        table.registerCard("Ann", kLowCard);
        // "stop before calls" leaves game 1 in registration with no calls, so finish must still
        // reveal the seed.
        if (ending != "stop before calls") {
            table.startCalls();
        }
        if (ending == "all out") {
            while (table.host->phase() == HostPhase::Calling) {
                table.host->makeNextMove();
            }
        } else if (ending == "bingo") {
            table.callUntil({1, 17, 49, 65});
            table.send("Ann", "*** BINGO ***");
        } else {
            // The loop condition makes no moves for "stop before calls" and ten calls for "stop".
            for (int call = 0; call < 10 && ending == "stop"; ++call) {
                table.host->makeNextMove();
            }
        }
        table.host->finish(); // after a game that ended, only the goodbye

        std::vector<DrawSeal> seals;
        std::vector<DrawReveal> reveals;
        qsizetype revealedAt = -1;
        const QStringList lines = table.output.channel();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto seal = readDrawSeal(lines.at(i).toStdString())) {
                seals.push_back(*seal);
            }
            if (const auto reveal = readDrawReveal(lines.at(i).toStdString())) {
                reveals.push_back(*reveal);
                revealedAt = i;
            }
        }
        QCOMPARE(seals.size(), std::size_t(1));
        QCOMPARE(reveals.size(), std::size_t(1));
        QCOMPARE(seals.front().game, 1);
        QCOMPARE(reveals.front().game, 1);
        // Rebuilding the draw from the revealed seed and game 1 must give the commitment sealed at
        // the opening and exactly the text of the reveal line.
        const SealedDraw draw(reveals.front().seed, 1);
        QVERIFY(draw.commitment() == seals.front().commitment);
        QCOMPARE(draw.revealText(), lines.at(revealedAt).toStdString());
        const std::vector<int>& called = table.host->calls();
        // The calls made must be the first entries of the sealed order, however many there were.
        QVERIFY(std::equal(called.begin(), called.end(), draw.order().begin()));
        if (calls >= 0) {
            QCOMPARE(int(called.size()), calls);
        }
        // When the host stops, the goodbye comes right after the reveal. When the game ended on
        // its own, the end line comes right before it.
        if (endLine.isEmpty()) {
            QCOMPARE(lines.value(revealedAt + 1),
                     QStringLiteral("The host is leaving now. Thank you for playing, goodbye!"));
        } else {
            QCOMPARE(lines.value(revealedAt - 1), endLine);
        }
    }

    void claimsThatCannotBeJudgedAreAnsweredToThePlayerAlone_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("claim");
        QTest::addColumn<QString>("answer");
        QTest::newRow("before the calls") << "registration"
                                          << "*** BINGO ***"
                                          << "Sorry Ann, the calls of game 1 have not begun yet.";
        QTest::newRow("without a card") << "calls, no card"
                                        << "*** BINGO ***"
                                        << "Sorry Ann, you have no card registered for game 1.";
        QTest::newRow("jackpot without a card")
            << "calls, no card"
            << "*** JACKPOT ***"
            << "Sorry Ann, you have no card registered for game 1.";
        QTest::newRow("card for the next game only")
            << "calls, card for the next game"
            << "*** BINGO ***"
            << "Sorry Ann, you have no card registered for game 1.";
        QTest::newRow("after the game") << "game over"
                                        << "*** BINGO ***"
                                        << "Sorry Ann, game 1 is over.";
        QTest::newRow("a game without jackpot") << "calls, no jackpot"
                                                << "*** JACKPOT ***"
                                                << "Sorry Ann, game 1 has no jackpot.";
        QTest::newRow("after the last game") << "finished"
                                             << "*** BINGO ***"
                                             << "Sorry Ann, no game is running, so there is no "
                                                "BINGO.";
    }
    void claimsThatCannotBeJudgedAreAnsweredToThePlayerAlone() {
        QFETCH(QString, when);
        QFETCH(QString, claim);
        QFETCH(QString, answer);
        HostSettings settings;
        if (when == "calls, no jackpot") {
            settings.jackpot = JackpotChoice::None;
        }
        Table table(settings);
        table.openGame();
        // Only here does Ann have a card, so the refusal she gets concerns the missing jackpot.
        if (when == "calls, no jackpot") {
            table.registerCard("Ann", kLowCard);
        }
        // The extra move after startCalls makes the first call, so game 1 is under way.
        if (when.startsWith("calls") || when == "game over" || when == "finished") {
            table.startCalls();
            table.host->makeNextMove();
        }
        // A card sent during the calls counts for game 2, so Ann still has none for game 1.
        if (when == "calls, card for the next game") {
            table.registerCard("Ann", kLowCard);
            QCOMPARE(table.host->nextGameCardsOf("Ann").size(), std::size_t(1));
        }
        if (when == "game over") {
            // Running out the calls leaves game 1 over.
            while (table.host->phase() == HostPhase::Calling) {
                table.host->makeNextMove();
            }
        }
        if (when == "finished") {
            table.host->finish();
        }
        const QStringList channelBefore = table.output.channel();
        table.send("Ann", claim.toStdString());
        QCOMPARE(table.output.said.back().player, std::string("Ann"));
        QCOMPARE(table.output.last(), answer);
        // The channel is unchanged, so the answer went to Ann alone.
        QCOMPARE(table.output.channel(), channelBefore);
    }

    void aGoodBingoWinsTheGameAndCountsForTheScores() {
        Table table;
        table.openGame();
        table.registerCard("Ann", shiftedCard(10)); // B 11-15, ...: wins later, if at all
        table.registerCard("Ann", kLowCard);
        // Ann's second card is card 2. Cards are numbered per player in the order they were
        // registered.
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Thank you Ann, card 2 is registered for game 1."));
        table.startCalls();
        table.host->makeNextMove();
        table.send("Ann", "*** BINGO ***");
        // A judged but bad BINGO is answered in the channel, unlike the refusals above, and the
        // game goes on.
        QCOMPARE(table.output.lastInChannel(),
                 QStringLiteral("Sorry Ann, that BINGO is not good. No card of yours has a "
                                "complete line yet."));
        QCOMPARE(table.host->phase(), HostPhase::Calling);

        table.callUntil({1, 17, 49, 65});
        table.send("Ann", "  *** BINGO ***\r\n"); // blanks around a claim do not matter
        QVERIFY2(table.output.inChannelFromEnd(1).startsWith(
                     QStringLiteral("BINGO is good! Ann wins game 1 with card ")),
                 qPrintable(table.output.inChannelFromEnd(1)));
        QCOMPARE(table.host->phase(), HostPhase::GameOver);
        QCOMPARE(table.host->scores(), (Scores{{"Ann", 1}}));
        QCOMPARE(table.output.scoreChanges, 1);

        // A claim after the win is refused privately and adds neither a score nor a call.
        const std::size_t calls = table.host->calls().size();
        table.send("Ann", "*** BINGO ***");
        QCOMPARE(table.output.lastTo("Ann"), QStringLiteral("Sorry Ann, game 1 is over."));
        QCOMPARE(table.host->scores(), (Scores{{"Ann", 1}}));
        QCOMPARE(table.host->calls().size(), calls);
    }

    void oneJackpotAGame() {
        Table table;
        table.openGame();
        table.registerCard("Ann", kLowCard);
        // Bob has the same card as Ann, so only the jackpot already being won stops his claim.
        table.registerCard("Bob", kLowCard);
        table.startCalls();
        table.host->makeNextMove();
        table.send("Ann", "*** JACKPOT ***");
        QCOMPARE(table.output.lastInChannel(),
                 QStringLiteral("Sorry Ann, that JACKPOT is not good. No card of yours shows "
                                "FOUR CORNERS yet."));
        // 1, 5, 61 and 65 are the four corners of kLowCard, as the good JACKPOT answer confirms.
        table.callUntil({1, 5, 61, 65});
        table.send("Ann", "*** JACKPOT ***");
        QCOMPARE(table.output.lastInChannel(),
                 QStringLiteral("JACKPOT is good! FOUR CORNERS on card 1 of Ann. "
                                "Congratulations!"));
        QVERIFY(table.host->jackpotWon());
        table.send("Bob", "*** JACKPOT ***");
        QCOMPARE(table.output.lastInChannel(),
                 QStringLiteral("Sorry Bob, the jackpot of game 1 is already won."));
        QVERIFY(table.host->scores().empty()); // wins are BINGOs
    }

    // A host program holds answers back behind the game's own lines, so it must tell them apart,
    // even when a move falls due at the very moment a message comes in.
    void answersInTheChannelAreToldApartFromTheGamesLines() {
        Table table;
        table.openGame();
        table.host->greetNewcomer(table.host->now());
        table.registerCard("Ann", kLowCard);
        table.registerCard("Bob", shiftedCard(10));
        // Arriving exactly at nextMoveAt, the message also brings on the move due then, so the
        // phase is Calling afterwards. The scores answer is still marked as an answer.
        table.host->receiveInChannel(table.host->nextMoveAt(), "Bob", "!scores");
        QCOMPARE(table.host->phase(), HostPhase::Calling);
        table.send("Ann", "*** BINGO ***");
        table.send("Ann", "*** JACKPOT ***");
        table.callUntil({1, 5, 61, 65});
        table.send("Ann", "*** JACKPOT ***");
        table.send("Bob", "*** JACKPOT ***");
        // Calling 1 to 5 completes kLowCard's B column for Ann; Bob's B numbers are 11 to 15.
        table.callUntil({1, 2, 3, 4, 5});
        table.send("Ann", "*** BINGO ***");
        table.host->finish();

        QCOMPARE(
            table.output.channelLines(true),
            QStringList({
                "YOUR HOST IS Sam, welcome! Game 1 is open for cards, send them to Sam "
                "privately.",
                "Nobody has won a game yet.",
                "Sorry Ann, that BINGO is not good. No card of yours has a complete line yet.",
                "Sorry Ann, that JACKPOT is not good. No card of yours shows FOUR CORNERS yet.",
                "JACKPOT is good! FOUR CORNERS on card 1 of Ann. Congratulations!",
                "Sorry Bob, the jackpot of game 1 is already won.",
            }));
        // A chat that merges answers of a kind learns what each verdict is.
        using Kind = ClaimAnswer::Kind;
        // The final good BINGO is not in this list. It ends the game and counts among the game's
        // lines below.
        QCOMPARE(table.output.claimAnswers,
                 (std::vector<Kind>{Kind::BingoNotGood, Kind::JackpotNotGood, Kind::JackpotGood,
                                    Kind::JackpotAlreadyWon}));
        // The opening, the calls, the win that ends the game and the goodbye are the game's.
        const QStringList game = table.output.channelLines(false);
        QCOMPARE(game.value(0), QStringLiteral("Hello everyone, YOUR HOST IS Sam"));
        QCOMPARE(game.value(5), QStringLiteral("No more cards for game 1. Good luck everyone, "
                                               "here come the numbers!"));
        // The six opening lines are the greeting, the start, the seal, the rule, the request for
        // cards and the closing line. After them come one line per call, then the win, the reveal
        // and the goodbye.
        QCOMPARE(game.size(), 6 + int(table.host->calls().size()) + 3);
        QCOMPARE(game.value(game.size() - 3),
                 QStringLiteral("BINGO is good! Ann wins game 1 with card 1. Congratulations!"));
        QVERIFY(readDrawReveal(game.value(game.size() - 2).toStdString()));
        QCOMPARE(game.last(), QStringLiteral("The host is leaving now. Thank you for playing, "
                                             "goodbye!"));
    }

    void atMostEightCardsAPlayerAGame() {
        Table table;
        table.openGame();
        // Shifts 0 to 7 give eight distinct cards, numbered 1 to 8.
        for (int card = 0; card < 8; ++card) {
            table.registerCard("Ann", shiftedCard(card));
        }
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Thank you Ann, card 8 is registered for game 1."));
        table.registerCard("Ann", shiftedCard(8));
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Sorry Ann, you have 8 cards for game 1 already, the most one "
                                "player may have."));
        // The ninth card was refused, so eight stay.
        QCOMPARE(table.host->cardsOf("Ann").size(), std::size_t(8));

        // Registering the same cards again, as a card program does, adds nothing.
        table.registerCard("Ann", shiftedCard(2));
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Ann, that card is already registered for game 1 as card 3."));
        // The limit is per player: Bob may register the card Ann was refused.
        table.registerCard("Bob", shiftedCard(8));
        QCOMPARE(table.output.lastTo("Bob"),
                 QStringLiteral("Thank you Bob, card 1 is registered for game 1."));
    }

    void aCardAfterAGoodBingoCountsForTheNextGame() {
        HostSettings settings;
        settings.startAfterFirstCard = 8s;
        Table table(settings);
        table.openGame();
        table.registerCard("Ann", kLowCard);
        table.startCalls();
        table.callUntil({1, 17, 49, 65});
        table.send("Ann", "*** BINGO ***");
        QCOMPARE(table.host->phase(), HostPhase::GameOver);

        // The game is over, so the card counts for game 2.
        table.registerCard("Ann", shiftedCard(3));
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Thank you Ann, card 1 is registered for game 2."));
        // cardsOf still holds game 1's card until the next game opens.
        QCOMPARE(table.host->cardsOf("Ann").size(), std::size_t(1));
        const HostTime opening = table.host->nextMoveAt();
        table.host->makeNextMove();
        QCOMPARE(table.host->gameNumber(), 2);
        // Opening game 2 moves Ann's waiting card into the current game and empties her next-game
        // list.
        QVERIFY(table.host->cardsOf("Ann") ==
                std::vector<Card>{*readRegistration(cardMessage(shiftedCard(3))).card});
        QVERIFY(table.host->nextGameCardsOf("Ann").empty());
        // The card is in already, so the calls need not wait the whole minute.
        QCOMPARE(table.host->nextMoveAt(), opening + 8s);
    }

    void aCardDuringTheCallsWaitsForTheNextGame() {
        Table table;
        table.openGame();
        table.startCalls();
        table.host->makeNextMove();
        table.registerCard("Ann", kLowCard);
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Thank you Ann, card 1 is registered for game 2. Game 1 is "
                                "already under way."));
        // The structured record carries the card number, the game it counts for and the flag that
        // a game is under way.
        QCOMPARE(table.output.registrations.size(), std::size_t(1));
        QCOMPARE(table.output.registrations.back().card, 1);
        QCOMPARE(table.output.registrations.back().game, 2);
        QVERIFY(table.output.registrations.back().gameUnderWay);
        QVERIFY(table.host->cardsOf("Ann").empty());
        QCOMPARE(table.host->nextGameCardsOf("Ann").size(), std::size_t(1));
    }

    void aNickChangeKeepsTheCards() {
        Table table;
        table.openGame();
        table.registerCard("Ann", kLowCard);
        // Renaming moves the cards from the old nick to the new one.
        table.host->renamePlayer("Ann", "Annie");
        QVERIFY(table.host->cardsOf("Ann").empty());
        QCOMPARE(table.host->cardsOf("Annie").size(), std::size_t(1));
        table.startCalls();
        table.callUntil({1, 17, 49, 65});
        table.send("Annie", "*** BINGO ***");
        QVERIFY(table.output.inChannelFromEnd(1).startsWith(
            QStringLiteral("BINGO is good! Annie wins game 1")));
        QCOMPARE(table.host->scores(), (Scores{{"Annie", 1}}));

        table.host->renamePlayer("Nobody", "Ann"); // an unknown nick changes nothing
        QVERIFY(table.host->cardsOf("Ann").empty());
    }

    // A logged-in player's cards and wins go with the account: whoever takes the nick gets
    // neither, and the player keeps both under any nick.
    void aPlayerLoggedInIsKnownByTheAccountNotTheNick() {
        Table table;
        table.openGame();
        const PlayerIdentity ann{"Ann", "ann"};
        // The identity is a nick and an account. Cards are filed under its key(), not under the
        // bare nick.
        table.host->receivePrivate(0ms, ann, cardMessage(kLowCard));
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Thank you Ann, card 1 is registered for game 1."));
        QCOMPARE(table.host->cardsOf(ann.key()).size(), std::size_t(1));
        QVERIFY(table.host->cardsOf("Ann").empty());
        table.startCalls();
        table.callUntil({1, 17, 49, 65});

        // Someone else with the nick, logged in to none or to another account.
        for (const PlayerIdentity& taker :
             {PlayerIdentity{"Ann", ""}, PlayerIdentity{"Ann", "eve"}}) {
            table.host->receivePrivate(table.host->now(), taker, "*** BINGO ***");
            QCOMPARE(table.output.lastTo("Ann"),
                     QStringLiteral("Sorry Ann, you have no card registered for game 1."));
        }
        table.host->renamePlayer("Ann", "Annie"); // a nick change moves nothing of an account's
        QCOMPARE(table.host->phase(), HostPhase::Calling);

        table.host->receivePrivate(table.host->now(), PlayerIdentity{"Annie", "ann"},
                                   "*** BINGO ***");
        QVERIFY2(table.output.inChannelFromEnd(1).startsWith(
                     QStringLiteral("BINGO is good! Annie wins game 1 with card 1.")),
                 qPrintable(table.output.inChannelFromEnd(1)));
        // The score is stored under "account:ann", and scoresText shows it as just "ann".
        QCOMPARE(table.host->scores(), (Scores{{"account:ann", 1}}));
        QCOMPARE(table.host->scoresText(), "Wins so far - ann 1.");
    }

    void scoresAreSaidOnRequestBestFirst_data() {
        QTest::addColumn<QStringList>("wins");
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << QStringList{} << "Nobody has won a game yet.";
        // Dee, with 0 wins, is left out, and the tie at 2 is ordered by name, Bob before Cy.
        QTest::newRow("best first, ties by name") << QStringList{"Cy 2", "Ann 5", "Bob 2", "Dee 0"}
                                                  << "Wins so far - Ann 5, Bob 2, Cy 2.";
        QTest::newRow("accounts under their names")
            << QStringList{"account:dee 3", "Bob 2"} << "Wins so far - dee 3, Bob 2.";
        QStringList many;
        for (int player = 1; player <= 12; ++player) {
            // u'a' + player gives 'b' to 'm', so the entries run from "Pb 1" to "Pm 12". Only the
            // best ten are said, so Pc 2 and Pb 1 are dropped.
            many << QStringLiteral("P%1 %2").arg(QChar(u'a' + player)).arg(player);
        }
        QTest::newRow("the best ten") << many
                                      << "Wins so far - Pm 12, Pl 11, Pk 10, Pj 9, Pi 8, Ph 7, "
                                         "Pg 6, Pf 5, Pe 4, Pd 3.";
    }
    void scoresAreSaidOnRequestBestFirst() {
        QFETCH(QStringList, wins);
        QFETCH(QString, said);
        Table table;
        Scores scores;
        for (const QString& entry : wins) {
            // Each entry is a name and a count separated by the first space.
            scores[entry.section(u' ', 0, 0).toStdString()] = entry.section(u' ', 1).toInt();
        }
        table.host->setScores(scores);
        table.host->advanceTo(0ms);
        const std::size_t before = table.output.said.size();
        // receiveInChannel returns true only when it answered. Ordinary talk is no request, and
        // neither is "!scores" followed by a vertical tab, while the blanks in " !scores " do not
        // matter.
        QVERIFY(!table.host->receiveInChannel(0ms, "Eve", "hello everyone"));
        QVERIFY(!table.host->receiveInChannel(0ms, "Eve", "!scores\v"));
        QCOMPARE(table.output.said.size(), before);
        QVERIFY(table.host->receiveInChannel(0ms, "Eve", " !scores "));
        QCOMPARE(table.output.lastInChannel(), said);

        // Asked too often, the scores are not said every time, and the caller knows when not.
        int answered = 1;
        for (int request = 0; request < 20; ++request) {
            answered += table.host->receiveInChannel(0ms, "Eve", "!scores") ? 1 : 0;
        }
        QCOMPARE(answered, HostSettings{}.messageBurst);
        // Each answered request adds exactly one answer line to the channel.
        QCOMPARE(table.output.channelLines(true).size(), answered);
    }

    // A player who floods is told once, then answered only as fast as their allowance refills;
    // the game and the other players go on.
    void aFloodIsSkippedWithoutStallingTheGame() {
        HostSettings settings;
        settings.messageBurst = 12;
        settings.messageRefill = 1000ms;
        settings.registrationWait = 1000ms;
        settings.pace = 4000ms;
        Table table(settings);
        table.host->advanceTo(0ms);
        // Twelve messages use up the burst of 12. The last of them is still answered, with how to
        // play.
        for (int message = 0; message < 12; ++message) {
            table.host->receivePrivate(0ms, "Ann", "hello");
        }
        QVERIFY(table.output.lastTo("Ann").startsWith(QStringLiteral("Ann, to play send me")));
        const std::size_t before = table.output.said.size();
        for (int message = 0; message < 500; ++message) {
            table.host->receivePrivate(0ms, "Ann", "*** BINGO ***");
        }
        // The 500 claims that follow bring a single warning and nothing more.
        QCOMPARE(table.output.said.size(), before + 1);
        QCOMPARE(table.output.last(),
                 QStringLiteral("Ann, you are sending faster than I can read; I skip your "
                                "messages for a few seconds."));

        // Ann's flood does not hold up Bob's registration.
        table.registerCard("Bob", kLowCard);
        QCOMPARE(table.output.lastTo("Bob"),
                 QStringLiteral("Thank you Bob, card 1 is registered for game 1."));

        // The calls keep their pace through a flood that goes on, and the flooder gets one
        // answer a second and no second warning.
        const std::size_t beforeFlood = table.output.said.size();
        // Ann sends a message every 50 ms from 0 to 21 s. With registrationWait 1 s and pace 4 s,
        // the first call comes at 5 s.
        for (int ms = 0; ms <= 21000; ms += 50) {
            table.host->receivePrivate(HostTime(ms), "Ann", "*** BINGO ***");
        }
        QCOMPARE(table.host->calls().size(), std::size_t(5)); // at 5, 9, 13, 17 and 21 s
        const auto toAnn =
            std::count_if(table.output.said.begin() + long(beforeFlood), table.output.said.end(),
                          [](const auto& s) { return s.player == "Ann"; });
        // One answer a second over about 21 s gives 20 to 22 answers, depending on where the
        // refills fall.
        QVERIFY2(toAnn >= 20 && toAnn <= 22, QByteArray::number(qlonglong(toAnn)).constData());
        QVERIFY(
            table.output.lastTo("Ann").startsWith(QStringLiteral("Sorry Ann, you have no card")));

        // By 40 s the allowance has refilled, so Ann gets the ordinary answer; she never
        // registered a card.
        table.host->receivePrivate(HostTime(40000), "Ann", "*** BINGO ***");
        QCOMPARE(table.output.lastTo("Ann"),
                 QStringLiteral("Sorry Ann, you have no card registered for game 1."));
    }

    // One million nicks once grew the host by 140 MB: nicks that only talk are forgotten first,
    // players with cards are kept, and a game takes a bounded number of players.
    void aCrowdOfNicksCannotGrowTheHost() {
        Table table;
        table.openGame();
        table.registerCard("Ann", kLowCard);
        // Each of the 100000 nicks talks once privately and once in the channel.
        for (int nick = 0; nick < 100000; ++nick) {
            const std::string name = "Talker" + std::to_string(nick);
            table.send(name, "hello");
            table.host->receiveInChannel(table.host->now(), name, "!scores");
        }
        // At most kMaxNicksHeard talkers are remembered, plus Ann, whose card keeps her.
        QVERIFY(table.host->nicksRemembered() <= 1 + HostEngine::kMaxNicksHeard);
        QCOMPARE(table.host->cardsOf("Ann").size(), std::size_t(1));

        // Ann plus players 1 to kMaxPlayers - 1 fill the game. The refusal below names 5000
        // players, so Player4999 is the last one accepted.
        for (std::size_t player = 1; player < HostEngine::kMaxPlayers; ++player) {
            table.registerCard("Player" + std::to_string(player), kLowCard);
        }
        QCOMPARE(table.output.lastTo("Player4999"),
                 QStringLiteral("Thank you Player4999, card 1 is registered for game 1."));
        table.registerCard("Late", kLowCard);
        QCOMPARE(table.output.lastTo("Late"),
                 QStringLiteral("Sorry Late, game 1 is full - 5000 players have cards already."));
        // A player with cards may still add to them.
        table.registerCard("Ann", shiftedCard(1));
        QCOMPARE(table.host->cardsOf("Ann").size(), std::size_t(2));
        QVERIFY(table.host->nicksRemembered() <=
                HostEngine::kMaxPlayers + HostEngine::kMaxNicksHeard);
        // Talk keeps nobody's cards from them: Ann's claim is judged.
        table.startCalls();
        table.callUntil({1, 17, 49, 65});
        table.send("Ann", "*** BINGO ***");
        QVERIFY(table.output.inChannelFromEnd(1).startsWith(QStringLiteral("BINGO is good! Ann")));
    }

    // Calls a person can follow: the registration wait, the start soon after the first card,
    // the pace, the pause between games, and catching up in order after a quiet spell.
    void movesComeAtTheirTimes() {
        HostSettings settings;
        settings.pace = 4s;
        settings.registrationWait = 60s;
        settings.startAfterFirstCard = 8s;
        settings.pauseBetweenGames = 12s;
        Table table(settings);
        table.host->advanceTo(0ms);
        QCOMPARE(table.host->phase(), HostPhase::Registration);
        // With no card yet, registration closes after the whole registrationWait of 60 s.
        QCOMPARE(table.host->nextMoveAt(), HostTime(60s));
        table.host->advanceTo(20s);
        table.registerCard("Ann", kLowCard);
        // The first card at 20 s brings the start to 20 + 8 = 28 s.
        QCOMPARE(table.host->nextMoveAt(), HostTime(28s));
        table.registerCard("Bob", kLowCard); // only the first card brings the start forward
        QCOMPARE(table.host->nextMoveAt(), HostTime(28s));
        table.host->advanceTo(28s);
        QCOMPARE(table.host->phase(), HostPhase::Calling);
        table.host->advanceTo(39s);
        QCOMPARE(table.host->calls().size(), std::size_t(2)); // at 32 and 36 s
        table.host->advanceTo(10s);                           // time never runs backwards
        // The 75th call comes at 28 + 75 * 4 = 328 s, the end of the calls one pace later.
        table.host->advanceTo(331999ms);
        QCOMPARE(table.host->calls().size(), std::size_t(75));
        QCOMPARE(table.host->phase(), HostPhase::Calling);
        table.host->advanceTo(332s);
        QCOMPARE(table.host->phase(), HostPhase::GameOver);
        // Game over at 332 s, so the next game opens pauseBetweenGames later, at 332 + 12 = 344 s.
        QCOMPARE(table.host->nextMoveAt(), HostTime(344s));
    }

    void afterTheLastGameTheHostSaysGoodbye() {
        HostSettings settings;
        settings.games = 1;
        Table table(settings);
        table.openGame();
        table.registerCard("Ann", kLowCard);
        table.startCalls();
        table.callUntil({1, 17, 49, 65});
        table.send("Ann", "*** BINGO ***");
        // With games set to 1, the move that would open game 2 says the last goodbye instead.
        table.host->makeNextMove();
        QCOMPARE(table.output.last(),
                 QStringLiteral("That was the last game. Thank you for playing, goodbye!"));
        QCOMPARE(table.host->phase(), HostPhase::Finished);
        // kNever means no move will ever fall due again.
        QCOMPARE(table.host->nextMoveAt(), HostEngine::kNever);
        table.registerCard("Ann", kLowCard);
        QCOMPARE(table.output.last(), QStringLiteral("Sorry Ann, there are no more games."));
        // finish after the last game adds nothing: the last line is unchanged.
        table.host->finish();
        QCOMPARE(table.output.last(), QStringLiteral("Sorry Ann, there are no more games."));
    }
};

QTEST_GUILESS_MAIN(HostEngineTest)
#include "test_host_engine.moc"
