// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/bridge_loader.h"
#include "core/codepage.h"
#include "play/called_numbers.h"
#include "play/registration.h"
#include "support/demo_room.h"
#include "support/test_window.h"
#include "window/board_label.h"
#include "window/called_numbers_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// The real window in the demo room; the host has greeted and asked for the cards of its first
// game.
class DemoGame {
public:
    // False when the demo bridge is missing; error() says why.
    bool open(unsigned seed) {
        if (!loaded.bridge || !room.ready()) {
            return false;
        }
        window = std::make_unique<TestWindow>(parts_, loaded.bridge.get());
        window->start();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return false;
        }
        room.restart(seed);
        room.step(1);
        return true;
    }
    QString error() const { return loaded.error; }

    // Auto mark runs while each wake-up of a pause lets the host make one move until the claim is
    // out; the next pass then brings the host's answer. False when no BINGO was confirmed within
    // a bound that keeps a lost game from running forever.
    bool playUntilABingoIsConfirmed() {
        const ChatText& chat = window->game().chatSession().chat().text();
        bool confirmed = false;
        int wakeUps = 0;
        runAutoMarkUntil(
            *window,
            [&] {
                confirmed = chat.text().contains(QStringLiteral("BINGO is good!"));
                return confirmed || ++wakeUps > 5000;
            },
            [&] {
                if (window->game().state().claim(ClaimKind::Bingo) == ClaimState::Armed) {
                    room.step(1);
                }
            });
        return confirmed;
    }

    // Before the window, which ends the bridge's use as it closes.
    LoadedBridge loaded = loadBridgeFrom(DemoRoom::bridgePath());
    DemoRoom room;
    std::unique_ptr<TestWindow> window;

private:
    TestWindow::Parts parts_;
};
} // namespace

// One whole game in the real window against the simulated host of the demo bridge. The host's
// own clock is stopped and moved on from the window's waits, which pass on the fake clock, so the
// game takes as long as the work it does.
class WholeGameTest : public QObject {
    Q_OBJECT
private slots:
    void registerAutoMarkUntilTheHostConfirmsABingoThenStartANewGame() {
        DemoGame game;
        QVERIFY2(game.open(7), qPrintable(game.error()));
        TestWindow& w = *game.window;

        const ChatText& chat = w.game().chatSession().chat().text();
        registerForOneLine(w, Board::kCards);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Nell Brightwater"));
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(w.checkBoxWidget(c)->text(), QStringLiteral("# %1 Reg'd").arg(c));
        }

        QVERIFY(game.playUntilABingoIsConfirmed());
        QVERIFY(chat.text().contains(QStringLiteral("Guest: *** BINGO ***")));
        QCOMPARE(w.autoMarkButton()->text(), QStringLiteral("Start Auto Mark"));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(w.calledCountLabel()->text() != QStringLiteral("Called: 0 Left: 75"));
        int marked = 0;
        for (int n = 1; n <= Board::kCells; ++n) {
            marked += background(w.cellWidget(n)) != QColor(Qt::white) ? 1 : 0;
        }
        QVERIFY(marked > 8 + 5);
        QVERIFY(w.checkBoxWidget(1)->text().startsWith(QStringLiteral("# 1 Reg'd ")));

        w.menuAction(QStringLiteral("newGame"))->trigger();

        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(background(w.cellWidget(n)), Board::isFreeSpot(n)
                                                      ? toQColor(w.game().settings().markerColour())
                                                      : QColor(Qt::white));
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(w.checkBoxWidget(c)->text(), QStringLiteral("Select Card %1").arg(c));
            QVERIFY(w.checkBoxWidget(c)->isChecked());
        }
        QCOMPARE(w.calledCountLabel()->text(), QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("BINGO!!"));
        QVERIFY(w.messages.isEmpty());
    }

    // Regression: a claim the chat answered busy past the send's bound was given up, the button
    // moved to "Clear Auto Bingo Call", and the won game was never claimed. The room answers busy
    // more often than one send tries, so only the next pass gets the claim through.
    void anAutomaticClaimTheChatRefusedIsSentAgainOnce() {
        DemoGame game;
        QVERIFY2(game.open(7), qPrintable(game.error()));
        TestWindow& w = *game.window;
        registerForOneLine(w, Board::kCards);
        const ChatText& chat = w.game().chatSession().chat().text();

        // More busy answers than one send tries: the first claim is refused whole.
        game.room.answerBusy(45);
        QVERIFY(game.playUntilABingoIsConfirmed());
        QCOMPARE(chat.text().count(QStringLiteral("Guest: *** BINGO ***")), 1);
        QCOMPARE(w.bingoButton()->text(), QStringLiteral("Clear Auto Bingo Call"));
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().startsWith(
                     QStringLiteral("Your BINGO claim did not reach the host: the chat stayed "
                                    "busy.")),
                 qPrintable(w.messages.first()));
    }

    // The second game used to be played with the first one's marks: after the first BINGO the
    // button stayed claimed, the next passes claimed from the old calls, and the second game's
    // real win was never sent.
    void theNextGameIsPlayedOnItsOwnCallsWhileAutoMarkRunsOn() {
        DemoGame game;
        QVERIFY2(game.open(11), qPrintable(game.error()));
        TestWindow& w = *game.window;
        const auto step = [&game](int moves) { game.room.step(moves); };
        registerForOneLine(w, Board::kCards);

        // The host makes a move at each wake-up of a pause while nothing is claimed, as in the
        // game above. Once the first game is won, the cards are registered again, for the next
        // game, and the host moves on until the program has seen that game begin; auto mark
        // runs on until that one is won too.
        const ChatText& chatText = w.game().chatSession().chat().text();
        const auto wholeChat = [&chatText] { return widen(chatText.bytes()); };
        bool registeredAgain = false;
        int wakeUps = 0;
        runAutoMarkUntil(
            w,
            [&] { return wholeChat().contains(QStringLiteral("wins game 2")) || ++wakeUps > 5000; },
            [&] {
                if (wholeChat().contains(QStringLiteral("wins game 1")) && !registeredAgain) {
                    registeredAgain = true;
                    QTest::mouseClick(w.registerButton(), Qt::LeftButton);
                } else if (w.game().state().claim(ClaimKind::Bingo) == ClaimState::Armed ||
                           (registeredAgain && w.notices.isEmpty())) {
                    step(1);
                }
            });

        const QString chat = wholeChat();
        QVERIFY2(chat.contains(QStringLiteral("BINGO is good! Guest wins game 2")),
                 qPrintable(chat.right(3000)));
        QVERIFY(!chat.contains(QStringLiteral("that BINGO is not good")));
        QCOMPARE(chat.count(QStringLiteral("Guest: *** BINGO ***")), 2);
        QCOMPARE(w.notices, QStringList{Registration::kNewGameNotice});
        QVERIFY(w.messages.isEmpty());
    }

    // The Called Numbers window through a game: the calls as the host made them, the cards that
    // are complete, the host's verdict on the claim, timed when the program saw it, and the
    // check of the host's sealed draw once it revealed the seed.
    void calledNumbersWindowFollowsTheGameToTheHostsVerdict() {
        DemoGame game;
        QVERIFY2(game.open(11), qPrintable(game.error()));
        TestWindow& w = *game.window;
        const auto step = [&game](int moves) { game.room.step(moves); };
        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        CalledNumbersWindow* called = w.calledNumbersWindow();
        QVERIFY(QTest::qWaitForWindowExposed(called));
        registerForOneLine(w, 4);
        // The chat is read for answers and draws by auto mark.
        QCOMPARE(called->hostAnswerLabel()->text(), QStringLiteral("No answer from the host yet"));
        QVERIFY(!called->drawCheckLabel()->isVisible());

        int wakeUps = 0;
        runAutoMarkUntil(
            w,
            [&] {
                return w.game().chat().hostAnswer.line.contains(QStringLiteral("BINGO is good!")) ||
                       ++wakeUps > 5000;
            },
            [&] {
                if (w.game().state().claim(ClaimKind::Bingo) == ClaimState::Armed) {
                    step(1);
                }
            });

        const QString answer = called->hostAnswerLabel()->text();
        QVERIFY2(answer.contains(QStringLiteral("BINGO is good! Guest wins game 1")),
                 qPrintable(answer));
        QVERIFY(
            answer.contains(calledNumbersView(w.game().state(), w.game().chat()).hostAnswerTime));
        QVERIFY(w.game().state().called.order().size() >= 4);
        QCOMPARE(called->latestCallLabel()->text(),
                 callName(w.game().state().called.order().last()));
        int highlighted = 0;
        for (int n = 1; n <= 75; ++n) {
            const bool lit =
                background(called->numberLabel(n)) == toQColor(w.game().settings().markerColour());
            QCOMPARE(lit, w.game().state().called.order().contains(n));
            highlighted += lit ? 1 : 0;
        }
        QCOMPARE(highlighted, w.game().state().called.order().size());
        QVERIFY(called->bingoToGoLabel()->text().contains(QStringLiteral(": complete")));
        QVERIFY(called->drawCheckLabel()->isVisible());
        QCOMPARE(called->drawCheckLabel()->text(),
                 QStringLiteral("Draw checked: the calls followed the sealed order of game 1 (%1 "
                                "calls).")
                     .arg(w.game().state().called.order().size()));
        QVERIFY(w.messages.isEmpty());
        QVERIFY(w.notices.isEmpty());
    }
};

QTEST_MAIN(WholeGameTest)
#include "test_whole_game.moc"
