#include "chatlink/bridge_loader.h"
#include "core/codepage.h"
#include "play/auto_mark.h"
#include "play/called_numbers.h"
#include "support/test_window.h"
#include "window/board_label.h"
#include "window/called_numbers_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The simulated host of the demo bridge beside the test programs, its clock stopped so that only
// the test moves it on.
class DemoRoom {
public:
    DemoRoom()
        : path_(QCoreApplication::applicationDirPath() + QStringLiteral("/libwadapi.so")),
          loaded_(loadBridgeFrom(path_)), library_(path_) {
        setPace_ = reinterpret_cast<void (*)(int)>(library_.resolve("DemoSetPace"));
        step_ = reinterpret_cast<void (*)(int)>(library_.resolve("DemoStep"));
        reset_ = reinterpret_cast<void (*)(unsigned)>(library_.resolve("DemoReset"));
    }

    bool ready() const { return loaded_.bridge && setPace_ && step_ && reset_; }
    QString error() const { return loaded_.error; }
    BridgeApi* bridge() const { return loaded_.bridge.get(); }
    // An empty room and a fresh first game, its calls drawn from seed.
    void restart(unsigned seed) {
        setPace_(0);
        reset_(seed);
    }
    void step(int moves) { step_(moves); }

private:
    QString path_;
    LoadedBridge loaded_;
    QLibrary library_;
    void (*setPace_)(int) = nullptr;
    void (*step_)(int) = nullptr;
    void (*reset_)(unsigned) = nullptr;
};
} // namespace

// One whole game in the real window against the simulated host of the demo bridge. The host's
// own clock is stopped and moved on from the window's waits, which pass on the fake clock, so the
// game takes as long as the work it does.
class WholeGameTest : public QObject {
    Q_OBJECT
private slots:
    void registerAutoMarkUntilTheHostConfirmsABingoThenStartANewGame() {
        DemoRoom room;
        QVERIFY2(room.ready(), qPrintable(room.error()));
        TestWindow::Parts parts;
        TestWindow w(parts, room.bridge());
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        room.restart(7);
        const auto step = [&room](int moves) { room.step(moves); };
        step(1); // the host greets and asks for cards
        const Model& m = w.game().model();

        for (int c = 1; c <= Board::kCards; ++c) {
            QTest::mouseClick(w.checkBoxWidget(c), Qt::LeftButton);
        }
        QTest::mouseClick(w.registerButton, Qt::LeftButton);
        QCOMPARE(w.hostBox->text(), QStringLiteral("Nell Brightwater"));
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(w.checkBoxWidget(c)->text(), QStringLiteral("# %1 Reg'd").arg(c));
        }

        w.menuAction(QStringLiteral("bingoAutoCall"))->trigger();
        w.bingoGameBox->lineEdit()->selectAll();
        QTest::keyClicks(w.bingoGameBox->lineEdit(), QStringLiteral("1 line"));

        // Each wake-up of a pause lets the host make one move until the claim is out; the next
        // pass then brings the host's answer. A bound keeps a lost game from running forever.
        bool confirmed = false;
        int wakeUps = 0;
        w.onWait = [&] {
            confirmed = m.chatText.text().contains(QStringLiteral("BINGO is good!"));
            if ((confirmed || ++wakeUps > 5000) &&
                m.autoMarkCaption == QStringLiteral("Stop Auto Mark")) {
                QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
            } else if (m.bingoButtonCaption == QStringLiteral("BINGO!!")) {
                step(1);
            }
        };
        QTest::mouseClick(w.autoMarkButton, Qt::LeftButton); // returns once the cycle has ended
        w.onWait = nullptr;

        QVERIFY(confirmed);
        QVERIFY(m.chatText.text().contains(QStringLiteral("You: *** BINGO ***")));
        QCOMPARE(w.autoMarkButton->text(), QStringLiteral("Start Auto Mark"));
        QCOMPARE(w.bingoButton->text(), QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(w.calledCountLabel->text() != QStringLiteral("Called: 0 Left: 75"));
        int marked = 0;
        for (int n = 1; n <= Board::kCells; ++n) {
            marked += background(w.cellWidget(n)) != QColor(Qt::white) ? 1 : 0;
        }
        QVERIFY(marked > 8 + 5);
        QVERIFY(w.checkBoxWidget(1)->text().startsWith(QStringLiteral("# 1 Reg'd ")));

        w.menuAction(QStringLiteral("newGame"))->trigger();

        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(background(w.cellWidget(n)),
                     Board::isFreeSpot(n) ? toQColor(m.markerColour()) : QColor(Qt::white));
        }
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(w.checkBoxWidget(c)->text(), QStringLiteral("Select Card %1").arg(c));
            QVERIFY(w.checkBoxWidget(c)->isChecked());
        }
        QCOMPARE(w.calledCountLabel->text(), QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(w.bingoButton->text(), QStringLiteral("BINGO!!"));
        QVERIFY(w.messages.isEmpty());
    }

    // The second game used to be played with the first one's marks: after the first BINGO the
    // button stayed claimed, the next passes claimed from the old calls, and the second game's
    // real win was never sent.
    void theNextGameIsPlayedOnItsOwnCallsWhileAutoMarkRunsOn() {
        DemoRoom room;
        QVERIFY2(room.ready(), qPrintable(room.error()));
        TestWindow::Parts parts;
        TestWindow w(parts, room.bridge());
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        room.restart(11);
        const auto step = [&room](int moves) { room.step(moves); };
        step(1);
        const Model& m = w.game().model();
        for (int c = 1; c <= Board::kCards; ++c) {
            QTest::mouseClick(w.checkBoxWidget(c), Qt::LeftButton);
        }
        QTest::mouseClick(w.registerButton, Qt::LeftButton);
        w.menuAction(QStringLiteral("bingoAutoCall"))->trigger();
        w.bingoGameBox->lineEdit()->selectAll();
        QTest::keyClicks(w.bingoGameBox->lineEdit(), QStringLiteral("1 line"));

        // The host makes a move at each wake-up of a pause while nothing is claimed, as in the
        // game above. Once the first game is won, the cards are registered again, for the next
        // game, and the host moves on until the program has seen that game begin; auto mark
        // runs on until that one is won too.
        const auto wholeChat = [&m] { return widen(m.chatText.bytes()); };
        bool registeredAgain = false;
        int wakeUps = 0;
        w.onWait = [&] {
            const QString chat = wholeChat();
            if (chat.contains(QStringLiteral("wins game 2")) || ++wakeUps > 5000) {
                if (m.autoMarkCaption == QStringLiteral("Stop Auto Mark")) {
                    QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
                }
            } else if (chat.contains(QStringLiteral("wins game 1")) && !registeredAgain) {
                registeredAgain = true;
                QTest::mouseClick(w.registerButton, Qt::LeftButton);
            } else if (m.bingoButtonCaption == QStringLiteral("BINGO!!") ||
                       (registeredAgain && w.notices.isEmpty())) {
                step(1);
            }
        };
        QTest::mouseClick(w.autoMarkButton, Qt::LeftButton); // returns once the cycle has ended
        w.onWait = nullptr;

        const QString chat = wholeChat();
        QVERIFY2(chat.contains(QStringLiteral("BINGO is good! You wins game 2")),
                 qPrintable(chat.right(3000)));
        QVERIFY(!chat.contains(QStringLiteral("that BINGO is not good")));
        QCOMPARE(chat.count(QStringLiteral("You: *** BINGO ***")), 2);
        QCOMPARE(w.notices, QStringList{AutoMark::kNewGameNotice});
        QVERIFY(w.messages.isEmpty());
    }

    // The Called Numbers window through a game: the calls as the host made them, the cards that
    // are complete, and the host's verdict on the claim, timed when the program saw it.
    void calledNumbersWindowFollowsTheGameToTheHostsVerdict() {
        DemoRoom room;
        QVERIFY2(room.ready(), qPrintable(room.error()));
        TestWindow::Parts parts;
        TestWindow w(parts, room.bridge());
        w.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        room.restart(11);
        const auto step = [&room](int moves) { room.step(moves); };
        step(1);
        const Model& m = w.game().model();
        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        CalledNumbersWindow* called = w.calledNumbersWindow;
        QVERIFY(QTest::qWaitForWindowExposed(called));
        for (int c = 1; c <= 4; ++c) {
            QTest::mouseClick(w.checkBoxWidget(c), Qt::LeftButton);
        }
        QTest::mouseClick(w.registerButton, Qt::LeftButton);
        // The chat is read for answers by auto mark.
        QCOMPARE(called->hostAnswerLabel->text(), QStringLiteral("No answer from the host yet"));
        w.menuAction(QStringLiteral("bingoAutoCall"))->trigger();
        w.bingoGameBox->lineEdit()->selectAll();
        QTest::keyClicks(w.bingoGameBox->lineEdit(), QStringLiteral("1 line"));

        int wakeUps = 0;
        w.onWait = [&] {
            const bool verdict = m.hostAnswer.line.contains(QStringLiteral("BINGO is good!"));
            if ((verdict || ++wakeUps > 5000) &&
                m.autoMarkCaption == QStringLiteral("Stop Auto Mark")) {
                QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
            } else if (m.bingoButtonCaption == QStringLiteral("BINGO!!")) {
                step(1);
            }
        };
        QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
        w.onWait = nullptr;

        const QString answer = called->hostAnswerLabel->text();
        QVERIFY2(answer.contains(QStringLiteral("BINGO is good! You wins game 1")),
                 qPrintable(answer));
        QVERIFY(answer.contains(calledNumbersView(m).hostAnswerTime));
        QVERIFY(m.callOrder.size() >= 4);
        QCOMPARE(called->latestCallLabel->text(), callName(m.callOrder.last()));
        int highlighted = 0;
        for (int n = 1; n <= 75; ++n) {
            const bool lit = background(called->numberLabel(n)) == toQColor(m.markerColour());
            QCOMPARE(lit, m.callOrder.contains(n));
            highlighted += lit ? 1 : 0;
        }
        QCOMPARE(highlighted, m.callOrder.size());
        QVERIFY(called->bingoToGoLabel->text().contains(QStringLiteral(": complete")));
        QVERIFY(w.messages.isEmpty());
    }
};

QTEST_MAIN(WholeGameTest)
#include "test_whole_game.moc"
