// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/library_chat.h"
#include "core/codepage.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Reports "6" (busy) to every send and lets time pass with each attempt, as a slow bridge does.
class SlowBusyBridge final : public BridgeApi {
public:
    // The clock is held by reference, so the FakeClock passed in must outlive this bridge; each
    // try advances that same clock.
    explicit SlowBusyBridge(FakeClock& clock) : clock_(clock) {}
    // Keeps the status callback so that DapiCommunicate can report through it; returns 1 for
    // success.
    int InitDDE(const char*, WadapiStatusCallback status, WadapiNoticeCallback,
                WadapiTextCallback) override {
        onStatus_ = status;
        return 1;
    }
    int DapiRegister(const char*) override { return 1; }
    int DapiGetAllText(const char*) override { return 1; }
    // Each try counts itself, moves the fake clock 300 ms forward and then reports "6" through the
    // stored callback. It depends on InitDDE having run first, through chat.open(), so that
    // onStatus_ is set.
    int DapiCommunicate(const char*, int, char*, char*) override {
        ++attempts;
        clock_.advanceMs(300);
        onStatus_("6");
        return 1;
    }
    int DapiUnregister(const char*) override { return 1; }
    int KillDDE() override { return 1; }
    // Number of DapiCommunicate calls, read by the test after the send to count the tries.
    int attempts = 0;

private:
    FakeClock& clock_;
    WadapiStatusCallback onStatus_ = nullptr;
};
} // namespace

class LibraryChatTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the status bytes with the text statusNumber must give. Leading blanks, a plus
    // sign, a zero fraction and leading zeros all reduce to "6". Blanks inside the number are
    // dropped ("6 0" gives "60"). A leading carriage return ends the number, so "\r6" gives "0",
    // as do empty and non-numeric input.
    void aStatusIsStoredAsItsNumberAndOnlySixRepeats_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("stored");
        QTest::newRow("6") << QByteArray("6") << "6";
        QTest::newRow("leading spaces") << QByteArray("  6") << "6";
        QTest::newRow("zero fraction") << QByteArray("6.0") << "6";
        QTest::newRow("plus sign") << QByteArray("+6") << "6";
        QTest::newRow("text after the number") << QByteArray(" 6 x") << "6";
        QTest::newRow("tab and line feed") << QByteArray("\t6\n") << "6";
        QTest::newRow("blanks inside the number") << QByteArray("6 0") << "60";
        QTest::newRow("60") << QByteArray("60") << "60";
        QTest::newRow("0") << QByteArray("0") << "0";
        QTest::newRow("empty") << QByteArray("") << "0";
        QTest::newRow("no number") << QByteArray("abc") << "0";
        QTest::newRow("minus sign") << QByteArray("-6") << "-6";
        QTest::newRow("a real fraction") << QByteArray("6.50") << "6.5";
        QTest::newRow("leading zeros") << QByteArray("006") << "6";
        QTest::newRow("carriage return ends it") << QByteArray("\r6") << "0";
    }

    // The same status is also driven through a real send. The bridge reports the scripted statuses
    // in turn, one for each try, and the trailing "0" ends any repeat. So a status stored as "6"
    // costs two tries, and any other status costs one.
    void aStatusIsStoredAsItsNumberAndOnlySixRepeats() {
        QFETCH(QByteArray, status);
        QFETCH(QString, stored);
        QCOMPARE(LibraryChat::statusNumber(widen(status)), stored);

        TestGame t;
        t.start();

        t.bridge.statuses = {status, "0"};
        QVERIFY(t.game().chatSession().sendToHost(QStringLiteral("Sam"),
                                                  QStringLiteral("*** BINGO ***")));
        QCOMPARE(t.bridge.sent.size(), std::size_t(stored == QLatin1String("6") ? 2 : 1));
        QVERIFY(t.ui.messages.empty());
    }

    // With no scripted status, one call is made, and target and message reach the bridge
    // unchanged. The mode list and the window title are checked as well.
    void theFirstSendWithoutStatusMakesOneCall() {
        TestGame t;
        t.start();
        t.game().chatSession().sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Sam"));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** BINGO ***"));
        QCOMPARE(t.bridge.modes, std::vector<int>{2});
        QCOMPARE(t.bridge.lastTitle, QByteArray("Kobi Lask Bingo Card"));
    }

    // Three "6" statuses followed by "60" give four tries of the same message. "60" is a different
    // number from 6, so it stops the repeats.
    void sixRepeatsTheSameMessageUntilAnotherStatus() {
        TestGame t;
        t.start();
        t.bridge.statuses = {"6", "6", "6", "60"};
        t.game().chatSession().sendToHost(QStringLiteral("Sam"), QStringLiteral("Bingo 0314"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(4));
        for (const SentMessage& m : t.bridge.sent) {
            QCOMPARE(m.target, QByteArray("Sam"));
            QCOMPARE(m.message, QByteArray("Bingo 0314"));
        }
        QVERIFY(t.ui.messages.empty());
    }

    // The tries are spread over the bound with short pauses, and the window is not pumped in
    // between: the send reports the failure and the caller tells the player.
    void aBridgeThatStaysBusyIsTriedOverTwoSecondsThenGivenUp() {
        TestGame t;
        t.start();
        // Every try reports "6", so the send can only end when the time bound runs out.
        t.bridge.repeatStatus = QByteArray("6");
        std::vector<qint64> triedAt;
        // Each try records the fake clock's time, which lets the test measure the spacing between
        // tries.
        t.bridge.onCommunicate = [&] { triedAt.push_back(t.clock.steadyMs()); };
        const qint64 start = t.clock.steadyMs();
        QVERIFY(!t.game().chatSession().sendToHost(QStringLiteral("Sam"),
                                                   QStringLiteral("*** BINGO ***")));
        // The first try happens at once, and the last one lands exactly on the bound. Every pause
        // between tries lasts from 1 to 100 ms.
        QCOMPARE(triedAt.front(), start);
        QCOMPARE(triedAt.back(), start + LibraryChat::kMaxSendMs);
        for (std::size_t i = 1; i < triedAt.size(); ++i) {
            const qint64 pause = triedAt[i] - triedAt[i - 1];
            QVERIFY2(pause > 0 && pause <= 100, qPrintable(QString::number(pause)));
        }
        QVERIFY(t.ui.messages.empty());
        // The game's display and input hooks show whether anything else ran while the send was
        // waiting; a single input drop is expected after the failed send.
        QCOMPARE(t.ui.changesShown, 0); // nothing of the game ran meanwhile
        QCOMPARE(t.ui.inputDropCount, 1);
    }

    // Busy spells below the two-second bound end in a handover, from a 50 ms spell up to 1990 ms.
    // The 2100 ms spell outlasts the bound.
    void aBusySpellShorterThanTheBoundLosesNothing_data() {
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("busy 50 ms") << 50 << true;
        QTest::newRow("busy 120 ms") << 120 << true;
        QTest::newRow("busy 1990 ms") << 1990 << true;
        QTest::newRow("busy 2100 ms") << 2100 << false;
    }

    // Regression: the repeats landed within a millisecond, so a bridge busy for 50 ms lost the
    // message.
    void aBusySpellShorterThanTheBoundLosesNothing() {
        QFETCH(int, busyMs);
        QFETCH(bool, handedOver);
        TestGame t;
        t.start();
        // The status pushed on each try depends on the fake time of that try. It is "6" until
        // busyUntil and "0" from then on.
        const qint64 busyUntil = t.clock.steadyMs() + busyMs;
        t.bridge.onCommunicate = [&] {
            t.bridge.statuses.push_back(t.clock.steadyMs() < busyUntil ? "6" : "0");
        };
        QCOMPARE(
            t.game().chatSession().sendToHost(QStringLiteral("Sam"), QStringLiteral("Bingo 0314")),
            handedOver);
        // Whether the message was handed over or not, the last try still carried the same message.
        QCOMPARE(t.bridge.sent.back().message, QByteArray("Bingo 0314"));
    }

    // Regression: the status was never cleared, so after a "6" a bridge that reports nothing made
    // every later send repeat to the bound and fail.
    void aTryThatReportsNoStatusIsHandedOverEvenAfterASix() {
        // Only one "6" is scripted, so the second try reports nothing and must count as handed
        // over (two sends). The next send then needs a single call, which brings the total to
        // three.
        TestGame t;
        t.start();
        t.bridge.statuses = {"6"};
        QVERIFY(t.game().chatSession().sendToHost(QStringLiteral("Sam"),
                                                  QStringLiteral("*** BINGO ***")));
        QCOMPARE(t.bridge.sent.size(), std::size_t(2));
        QVERIFY(
            t.game().chatSession().sendToHost(QStringLiteral("Sam"), QStringLiteral("Bingo 0314")));
        QCOMPARE(t.bridge.sent.size(), std::size_t(3));
        QVERIFY(t.ui.messages.empty());
    }

    // The chat is built directly on the slow bridge and a fake clock, without the game around it.
    void aSlowBusyBridgeIsGivenUpAfterTwoSeconds() {
        FakeClock clock;
        SlowBusyBridge bridge(clock);
        LibraryChat chat(bridge, clock);
        chat.open();
        QCOMPARE(chat.send(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***")),
                 Chat::SendResult::Busy);
        // Try k ends at 300k + 50(k-1) ms. The fifth ends at 1700 ms, still under the bound, so a
        // sixth runs and ends at 2050 ms.
        QCOMPARE(bridge.attempts, 6); // 300 ms a try and 50 ms between: the sixth ends past 2 s
    }

    // The pause between tries holds the thread on the real clock: nothing queued runs in it.
    void thePauseBetweenTriesRunsNothingElse() {
        // This uses the real clock, so the pauses really wait.
        SystemClock clock;
        FakeBridge bridge;
        LibraryChat chat(bridge, clock);
        chat.open();
        bool queuedRan = false;
        // The lambda is queued on the application's event loop and can run only when events are
        // processed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { queuedRan = true; }, Qt::QueuedConnection);
        const qint64 busyUntil = clock.steadyMs() + 120;
        bool ranDuringTheSend = false;
        // Each try notes whether the queued lambda has run by then. It also reports "6" until 120
        // ms of real time have passed, and "0" after that.
        bridge.onCommunicate = [&] {
            ranDuringTheSend = ranDuringTheSend || queuedRan;
            bridge.statuses.push_back(clock.steadyMs() < busyUntil ? "6" : "0");
        };

        QCOMPARE(chat.send(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***")),
                 Chat::SendResult::Sent);

        QVERIFY(!ranDuringTheSend);
        QVERIFY(!queuedRan);
        // Each pause lasts at least its length, so a 120 ms spell takes two to four tries.
        QVERIFY2(bridge.sent.size() >= 2 && bridge.sent.size() <= 4,
                 qPrintable(QString::number(bridge.sent.size())));
        // The queued lambda runs only once events are processed here, which shows that the send
        // itself never processed them.
        QCoreApplication::processEvents();
        QVERIFY(queuedRan);
    }

    // An empty target is still sent, as an empty byte string, and no error is raised.
    void anEmptyTargetIsPassedUnchanged() {
        TestGame t;
        t.start();
        t.game().chatSession().sendToHost(QString(), QStringLiteral("*** JACKPOT ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray(""));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** JACKPOT ***"));
    }

    // Text is converted to Windows-1252 bytes: ë becomes 0xEB, the euro sign becomes 0x80 and é
    // becomes 0xE9. The spaces around the name are kept.
    void textsCrossTheBridgeInCodePage1252() {
        TestGame t;
        t.start();
        t.game().chatSession().sendToHost(QStringLiteral(" Zo\u00EB "),
                                          QStringLiteral("\u20AC caf\u00E9"));
        QCOMPARE(t.bridge.sent[0].target, QByteArray(" Zo\xEB "));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("\x80 caf\xE9"));
    }

    // The system's converter sent byte 0x1A in their place.
    void charactersOutsideTheCodePageReachTheBridgeAsPlainLettersOrQuestionMarks() {
        TestGame t;
        t.start();
        t.game().chatSession().sendToHost(QStringLiteral("\u0141ukasz"),
                                          QStringLiteral("hi \u263A"));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Lukasz"));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("hi ?"));
    }

    // Each fetch replaces the stored text with exactly what was delivered. An empty delivery
    // leaves the text empty rather than keeping the old chat.
    void aDeliveredChatReplacesTheOldOneWhole() {
        TestGame t;
        t.start();
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\n";
        t.libraryChat.fetchText();
        QCOMPARE(t.libraryChat.text().text(), QStringLiteral("Sam: YOUR HOST IS Sam\r\n"));
        t.bridge.chatText = "";
        t.libraryChat.fetchText();
        QCOMPARE(t.libraryChat.text().text(), QString());
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(LibraryChatTest)
#include "test_library_chat.moc"
