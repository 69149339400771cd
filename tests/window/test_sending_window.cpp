// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {
// Input as the platform hands it to the window: queued on the window, routed by position, with
// a time stamp, and delivered only once the event loop runs again.
class QueuedInput {
public:
    explicit QueuedInput(QWidget* window) : window_(window) { clock_.start(); }

    void click(QWidget* widget) {
        const QPointF local = widget->mapTo(window_, widget->rect().center());
        const QPointF global = widget->mapToGlobal(widget->rect().center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            auto* event = new QMouseEvent(
                type, local, global, Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            post(event);
        }
    }

    void type(const QString& text) {
        for (const QChar c : text) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                post(new QKeyEvent(type, c.unicode(), Qt::NoModifier, QString(c)));
            }
        }
    }

private:
    void post(QInputEvent* event) {
        event->setTimestamp(static_cast<quint64>(clock_.elapsed()) + 1);
        QWidget* focus = QApplication::focusWidget();
        QObject* receiver = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                                ? static_cast<QObject*>(focus)
                                : static_cast<QObject*>(window_->windowHandle());
        QCoreApplication::postEvent(receiver, event);
    }

    QWidget* window_;
    QElapsedTimer clock_;
};

int messagesStartingWith(const FakeBridge& bridge, const QByteArray& start) {
    int count = 0;
    for (const SentMessage& sent : bridge.sent) {
        count += sent.message.startsWith(start) ? 1 : 0;
    }
    return count;
}
} // namespace

// Sending from the real window: to whom, what the player is told, and what became of the input
// given while a send held the window.
class SendingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void withNoHostKnownNothingIsSentAndThePlayerIsTold_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("BINGO!!") << "BINGO!!";
        QTest::newRow("JACKPOT!!") << "JACKPOT!!";
        QTest::newRow("Register Selected") << "Register Selected";
    }

    // Regression: with the host box empty and no host in the chat, claims and registrations went
    // to an empty name and the window said nothing.
    void withNoHostKnownNothingIsSentAndThePlayerIsTold() {
        QFETCH(QString, control);
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.parts.bridge.chatText = "Ann: hi\r\n";
        clickCheckBox(w.checkBoxWidget(3));
        QPushButton* button = control == QLatin1String("BINGO!!")     ? w.bingoButton()
                              : control == QLatin1String("JACKPOT!!") ? w.jackpotButton()
                                                                      : w.registerButton();
        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(f.parts.bridge.sent.empty());
        QCOMPARE(w.messages, QStringList{ChatSession::kNoHostMessage});
        QCOMPARE(w.titles, QStringList{kAppTitle});
        QVERIFY(!f.parts.clock.anyTimerRuns()); // no flash
        QCOMPARE(button->text(), control);
        QCOMPARE(w.checkBoxWidget(3)->text(), QStringLiteral("Select Card 3"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));
    }

    // Regression: a card whose message never left was captioned "Reg'd", and a busy chat gave one
    // box per card.
    void aBusyChatLeavesTheCardsUnregisteredWithOneMessage() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        for (int c : {2, 4, 7}) {
            clickCheckBox(w.checkBoxWidget(c));
        }
        f.parts.bridge.repeatStatus = QByteArray("6");
        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        QVERIFY(w.game().shows().flash); // the flash still runs
        w.finishPauses();

        for (int c : {2, 4, 7}) {
            QCOMPARE(w.checkBoxWidget(c)->text(), QStringLiteral("Select Card %1").arg(c));
        }
        QCOMPARE(w.messages, QStringList{QStringLiteral(
                                 "The registration of cards 2, 4 and 7 did not reach the "
                                 "host: the chat stayed busy.\rPlease register again "
                                 "in a moment.")});

        f.parts.bridge.repeatStatus.reset();
        w.messages.clear();
        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        w.finishPauses();
        for (int c : {2, 4, 7}) {
            QCOMPARE(w.checkBoxWidget(c)->text(), QStringLiteral("# %1 Reg'd").arg(c));
        }
        QVERIFY(w.messages.isEmpty());
    }

    void theQueuedInputReachesTheWindow() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QueuedInput input(&w);
        w.hostBox()->setFocus();
        input.type(QStringLiteral("Sam"));
        input.click(w.bingoButton());
        QCoreApplication::processEvents();
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));
        QCOMPARE(messagesStartingWith(f.parts.bridge, "*** BINGO ***"), 1);
    }

    // Regression: two more clicks on Register while a send held the window sent the same cards
    // twice more once it returned, and keys typed meanwhile landed in the host box.
    void inputGivenWhileASendHeldTheWindowDoesNotRunAfterwards() {
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        clickCheckBox(w.checkBoxWidget(1));
        QueuedInput input(&w);
        bool held = false;
        f.parts.bridge.onCommunicate = [&] {
            if (!held) { // the player goes on clicking and typing at the frozen window
                held = true;
                input.click(w.registerButton());
                input.click(w.registerButton());
                input.type(QStringLiteral("xy"));
            }
        };

        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        w.finishPauses();

        QVERIFY(held);
        QCOMPARE(messagesStartingWith(f.parts.bridge, "Bingo "), 1);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));
        QCOMPARE(w.checkBoxWidget(1)->text(), QStringLiteral("# 1 Reg'd"));

        // What the player does once the window answers again runs as usual.
        input.click(w.registerButton());
        QCoreApplication::processEvents();
        QCOMPARE(messagesStartingWith(f.parts.bridge, "Bingo "), 2);
    }
};

QTEST_MAIN(SendingWindowTest)
#include "test_sending_window.moc"
