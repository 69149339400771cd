// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/called_numbers.h"
#include "storage/preferences.h"
#include "support/test_game.h"

#include <QFileInfo>
#include <QTest>

namespace {
// Exact bytes each claim puts on the wire, compared against what the test bridge recorded in
// bridge.messages().
const QByteArray kBingo("*** BINGO ***");
const QByteArray kJackpot("*** JACKPOT ***");

// Card 3 with row 1 short of G 52 and row 5 short of O 71, card 1 with only its free spot;
// both ticked.
void setUpTwoCards(TestGame& t) {
    // Starts from no marks, so only the cells marked below count; cells run down each column, so
    // row 1 is cells 1, 6, 11, 16, 21 and row 5 is 5, 10, 15, 20, 25.
    t.clearMarks();
    // Cells 16 and 25 are the only gaps in those two rows, so giving them 52 and 71 lets the view
    // name the number each row still needs.
    t.board().cell(Board::cellAt(3, 16)).number = 52;
    t.board().cell(Board::cellAt(3, 25)).number = 71;
    // Cell 13 is the free spot; it is marked by hand here because, as
    // aCompleteCardAndTheFreeSpotAreNamed shows, clearing the marks leaves it unmarked.
    t.mark(3, {1, 6, 11, 21, 5, 10, 15, 20, 13});
    t.mark(1, {13});
    // Only ticked cards are evaluated; card 4 in handClaimIsCheckedOnlyWhenAskedFor shows an
    // unticked full row being ignored.
    t.board().card(1).selected = true;
    t.board().card(3).selected = true;
}

// As if the host had called these numbers, in this order, since the game began.
void callInOrder(TestGame& t, const QList<int>& numbers) {
    // Clearing first makes the list exactly these numbers, whatever start() or an earlier step had
    // called.
    t.state().called.clear();
    for (int n : numbers) {
        t.state().called.add(n);
    }
}

// The exact prompt shown before a hand claim that no ticked card supports; the game text goes in
// as chosen, with its spaces and case unchanged.
QString questionFor(const QString& game) {
    return QStringLiteral("None of your cards shows %1 yet. Send the claim anyway?").arg(game);
}
} // namespace

// Checks the view built by calledNumbersView, the question before a hand claim, and how the two
// options are stored; each slot builds its own TestGame.
class CalledNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void callsAreKeptInTheOrderTheHostMadeThem() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        // Within one pass a number called twice keeps only its first place, so 7, 52, 7 gives 7,
        // 52.
        t.bridge.chatText = callLine(7) + callLine(52) + callLine(7);
        QVERIFY(t.game().autoMark().pass());
        QCOMPARE(t.state().called.order(), (QList<int>{7, 52}));

        // The chat text grows and is read again; 52 is already known and keeps its second place,
        // so only 22 and 71 are appended.
        t.bridge.chatText += callLine(22) + callLine(52) + callLine(71);
        QVERIFY(t.game().autoMark().pass());
        QCOMPARE(t.state().called.order(), (QList<int>{7, 52, 22, 71}));

        // The host's next game begins a new order, as it clears the flags.
        t.bridge.chatText += "Sam: STARTING NEW GAME\r\n" + callLine(3);
        QVERIFY(t.game().autoMark().pass());
        QCOMPARE(t.state().called.order(), (QList<int>{3}));
        // startNewGame empties the order as well, even before any call of the new game.
        t.game().startNewGame();
        QCOMPARE(t.state().called.order(), QList<int>{});
    }

    void latestCallAndTheFiveBeforeIt() {
        TestGame t;
        t.start();
        // With no call yet the latest call is an empty string.
        QCOMPARE(calledNumbersView(t.state(), t.chat()).latestCall, QString());
        // The latest is 52 and the five before it are 16 to 75, so the first call, 1, drops out;
        // letters follow bands of 15, so 46 to 60 is G and 61 to 75 is O.
        callInOrder(t, {1, 16, 31, 46, 61, 75, 52});
        const CalledNumbersView view = calledNumbersView(t.state(), t.chat());
        QCOMPARE(view.latestCall, QStringLiteral("G 52"));
        // Earlier calls are listed oldest first, ending with the call just before the latest.
        QCOMPARE(view.earlierCalls, (QStringList{"I 16", "N 31", "G 46", "O 61", "O 75"}));
        callInOrder(t, {15, 30});
        // With two calls the latest is I 30 and only one earlier call can be listed.
        QCOMPARE(calledNumbersView(t.state(), t.chat()).earlierCalls, QStringList{"B 15"});
    }

    void eachTickedCardShowsWhatItStillNeeds_data() {
        QTest::addColumn<QString>("bingoGame");
        QTest::addColumn<QString>("jackpotGame");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("bingoToGo");
        QTest::addColumn<QStringList>("jackpotToGo");

        // Card 1 holds only its free spot, so a line needs 4 more; card 3 needs one of its two
        // open cells, and both numbers are named.
        QTest::newRow("a game and no pattern")
            << "1 line"
            << "None"
            << "1 line" << QStringList{"Card 1: 4 to go", "Card 3: 1 to go — G 52 or O 71"}
            << QStringList{};
        // Game texts are trimmed before the none test, so ' None' and ' None ' both count as none
        // and the heading falls back to Best line with the same counts.
        QTest::newRow("no game: the best line")
            << " None"
            << " None "
            << "Best line" << QStringList{"Card 1: 4 to go", "Card 3: 1 to go — G 52 or O 71"}
            << QStringList{};
        // Two lines on card 1 cross at the free spot, 4 + 4 = 8; card 3 needs both open cells and,
        // with 2 to go, none is named; the corners are cells 1, 5, 21, 25, so card 3 lacks only O
        // 71.
        QTest::newRow("a game and a pattern")
            << "2 line"
            << "Four Corners"
            << "2 line" << QStringList{"Card 1: 8 to go", "Card 3: 2 to go"}
            << QStringList{"Card 1: 4 to go", "Card 3: 1 to go — O 71"};
        // Card 3's best column is N with 11, 13 and 15 marked, 2 to go; the eight inner-square
        // cells around the centre are unmarked on both cards.
        QTest::newRow("a column and the inner square")
            << "1 column"
            << "Inner Square"
            << "1 column" << QStringList{"Card 1: 4 to go", "Card 3: 2 to go"}
            << QStringList{"Card 1: 8 to go", "Card 3: 8 to go"};
    }
    void eachTickedCardShowsWhatItStillNeeds() {
        QFETCH(QString, bingoGame);
        QFETCH(QString, jackpotGame);
        QFETCH(QString, heading);
        QFETCH(QStringList, bingoToGo);
        QFETCH(QStringList, jackpotToGo);
        TestGame t;
        t.start();
        setUpTwoCards(t);
        t.state().bingoGame = bingoGame;
        t.state().jackpotGame = jackpotGame;

        const CalledNumbersView view = calledNumbersView(t.state(), t.chat());
        QCOMPARE(view.bingoGame, heading);
        QCOMPARE(view.bingoToGo, bingoToGo);
        // The jackpot heading is empty whenever the pattern counts as none.
        QCOMPARE(view.jackpotGame, jackpotToGo.isEmpty() ? QString() : jackpotGame);
        QCOMPARE(view.jackpotToGo, jackpotToGo);
        // The card's check box says the same, for the card alone.
        QString toolTip = heading + ": " + bingoToGo.at(1).mid(QStringLiteral("Card 3: ").size());
        if (!jackpotToGo.isEmpty()) {
            // 8 is the length of 'Card 3: ', the same prefix stripped from the bingo line.
            toolTip += "\n" + jackpotGame + ": " + jackpotToGo.at(1).mid(8);
        }
        // Tooltips are indexed from 0, so index 2 is card 3; in the first row it reads '1 line: 1
        // to go — G 52 or O 71'.
        QCOMPARE(view.checkBoxToolTips.at(2), toolTip);
    }

    void aCompleteCardAndTheFreeSpotAreNamed() {
        TestGame t;
        t.start();
        t.clearMarks();
        t.board().card(2).selected = true;
        t.board().card(5).selected = true;
        // Cells 1, 6, 11, 16, 21 fill row 1, so card 2 is complete.
        t.mark(2, {1, 6, 11, 16, 21});
        t.mark(5, {3, 8, 18, 23}); // row 3, but the free spot unmarked by hand
        t.state().bingoGame = QStringLiteral("1 row");
        // Card 5 lacks only cell 13, which the view names as the free spot rather than by a
        // number.
        QCOMPARE(calledNumbersView(t.state(), t.chat()).bingoToGo,
                 (QStringList{"Card 2: complete", "Card 5: 1 to go — the free spot"}));
    }

    void theHostsAnswerComesWithTheTimeItWasSeen() {
        TestGame t;
        t.start();
        QCOMPARE(calledNumbersView(t.state(), t.chat()).hostAnswer, QString());
        // The time is seconds since midnight, 14 * 3600 + 2 * 60 + 33.6 = 50553.6, shown as
        // 14:02:33 with the fraction dropped, not rounded.
        t.chat().hostAnswer = {QStringLiteral("Sam: BINGO is good! Guest wins game 1"),
                               14 * 3600 + 2 * 60 + 33.6};
        const CalledNumbersView view = calledNumbersView(t.state(), t.chat());
        QCOMPARE(view.hostAnswer, QStringLiteral("Sam: BINGO is good! Guest wins game 1"));
        QCOMPARE(view.hostAnswerTime, QStringLiteral("14:02:33"));
    }

    // Columns: the check switch, the chosen game, whether ticked card 3 completes a line, whether
    // the button is armed, the Yes/No answer given, and whether a question and a claim are
    // expected.
    void handClaimIsCheckedOnlyWhenAskedFor_data() {
        QTest::addColumn<bool>("checkOn");
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("aCardShowsIt");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("sent");

        QTest::newRow("check off") << false << "1 line" << false << true << false << false << true;
        QTest::newRow("no card shows it: No")
            << true << "1 line" << false << true << false << true << false;
        QTest::newRow("no card shows it: Yes")
            << true << "1 line" << false << true << true << true << true;
        QTest::newRow("a ticked card shows it")
            << true << "1 line" << true << true << false << false << true;
        QTest::newRow("no game chosen")
            << true << " None" << false << true << false << false << true;
        QTest::newRow("a text that names no game")
            << true << "1 LINE" << false << true << false << false << true;
        // A claimed button asks nothing and sends nothing.
        QTest::newRow("disarmed button")
            << true << "1 line" << false << false << false << false << false;
    }
    void handClaimIsCheckedOnlyWhenAskedFor() {
        QFETCH(bool, checkOn);
        QFETCH(QString, game);
        QFETCH(bool, aCardShowsIt);
        QFETCH(bool, armed);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, sent);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        setUpTwoCards(t);
        if (aCardShowsIt) {
            // Cell 16 completes row 1 on card 3, so the claim is supported.
            t.mark(3, {16});
        }
        // A card that is not ticked does not count.
        t.mark(4, {1, 2, 3, 4, 5});
        t.settings().checkBeforeHandClaim = checkOn;
        t.state().bingoGame = game;
        if (!armed) {
            t.state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
        }
        // The fake UI answers each yes/no question from this list in order.
        t.ui.yesNoAnswers = {answer};
        const int focusBefore = t.ui.focusHostBoxCount;

        t.game().callBingo();

        QCOMPARE(t.ui.questions.size(), std::size_t(asked ? 1 : 0));
        if (asked) {
            QCOMPARE(t.ui.questions.front().text, questionFor(game));
            QCOMPARE(t.ui.questions.front().title, QStringLiteral("Kobi Lask Bingo Card"));
        }
        QCOMPARE(t.bridge.messages(), sent ? QList<QByteArray>{kBingo} : QList<QByteArray>{});
        // On No the button stays armed and the host box is not focused, so the player can claim
        // again.
        if (asked && !answer) {
            QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Armed);
            QCOMPARE(t.ui.focusHostBoxCount, focusBefore);
        }
    }

    void jackpotHandClaimIsCheckedAgainstThePattern() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        setUpTwoCards(t);
        t.settings().checkBeforeHandClaim = true;
        t.state().jackpotGame = QStringLiteral("Four Corners");
        // The first question gets No, so nothing is sent; the second gets Yes.
        t.ui.yesNoAnswers = {false, true};
        t.game().callJackpot();
        QVERIFY(t.bridge.sent.empty());
        t.game().callJackpot();
        QCOMPARE(t.ui.questions.size(), std::size_t(2));
        QCOMPARE(t.ui.questions.back().text, questionFor(QStringLiteral("Four Corners")));
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kJackpot});

        // Cell 25 is the fourth corner on card 3, so the next claim needs no question.
        t.mark(3, {25});
        t.game().callJackpot();
        QCOMPARE(t.ui.questions.size(), std::size_t(2));
        // The button stayed armed after the Yes claim, so a third click sends again.
        QCOMPARE(t.bridge.messages(), (QList<QByteArray>{kJackpot, kJackpot}));
    }

    void automaticClaimsAreNeverQuestioned() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        setUpTwoCards(t);
        t.settings().checkBeforeHandClaim = true;
        t.game().switchAutoCallsOn();
        t.state().bingoGame = QStringLiteral("1 line");
        t.mark(3, {16});
        // Card 3's row 1 is now complete, and the evaluation claims without a question although
        // the check is on.
        t.game().cardChecks().checkCards({});
        QVERIFY(t.ui.questions.empty());
        QCOMPARE(t.bridge.messages(), QList<QByteArray>{kBingo});
    }

    void optionsAreWrittenOnlyWhenThePlayerChangesOne() {
        TestGame t;
        t.start();
        const QString path = t.preferencesPath();
        // Closing writes the settings file but leaves the preferences file unwritten while no
        // option has changed.
        t.game().closing();
        QVERIFY(QFileInfo::exists(t.settingsPath()));
        QVERIFY(!QFileInfo::exists(path));

        // Each toggle writes the preferences file at once.
        t.game().toggleShowCalledNumbers();
        Preferences expected;
        expected.showCalledNumbers = true;
        QCOMPARE(readPreferences(path), expected);
        t.game().toggleCheckBeforeHandClaim();
        // Closing the called-numbers window turns its option off and writes that as well.
        t.game().calledNumbersClosed();
        expected.showCalledNumbers = false;
        expected.checkBeforeHandClaim = true;
        QCOMPARE(readPreferences(path), expected);
        QVERIFY(!t.settings().showCalledNumbers);
    }

    void storedOptionsApplyAtStartUp() {
        TestGame t;
        Preferences stored;
        stored.showCalledNumbers = true;
        stored.checkBeforeHandClaim = true;
        // Preferences written before start() are read during it.
        QVERIFY(writePreferences(t.preferencesPath(), stored));
        t.start();
        QVERIFY(t.settings().showCalledNumbers);
        QVERIFY(t.settings().checkBeforeHandClaim);
    }
};

// Runs the slots with no GUI application object.
QTEST_GUILESS_MAIN(CalledNumbersTest)
#include "test_called_numbers.moc"
