/*
 * Tests how the chat link sends and handles statuses, through TestGame's fake bridge and the
 * SlowBusyBridge defined here, and the code-page conversion applied to every text that crosses the
 * bridge. The status callback stores the number it reads. After each send, the link repeats the
 * same target and message while that stored status is "6". It gives up, telling the player once,
 * after ChatLink::kMaxSendAttempts tries or once more than two seconds of clock time have passed.
 * Other cases check conversion to code page 1252, the round trip of bytes 1 to 255, and that
 * getAllText replaces the stored chat whole.
 */
#include "chatlink/transcript.h"
#include "core/app_title.h"
#include "core/codepage.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Reports "6" (busy) to every send and lets time pass with each attempt, as a slow bridge does.
class SlowBusyBridge final : public BridgeApi {
public:
    // Shares the test's FakeClock, so each attempt moves the same time the link measures.
    explicit SlowBusyBridge(FakeClock& clock) : clock_(clock) {}
    int InitDDE(const char*, WadapiStatusCallback status, WadapiNoticeCallback,
                WadapiTextCallback) override {
        onStatus_ = status;
        return 1;
    }
    int DapiRegister(const char*) override { return 1; }
    int DapiGetAllText(const char*) override { return 1; }
    // Every attempt costs 300 ms and answers busy, so only the link's limits can end the loop.
    int DapiCommunicate(const char*, int, char*, char*) override {
        ++attempts;
        clock_.advanceMs(300);
        onStatus_("6");
        return 1;
    }
    int DapiUnregister(const char*) override { return 1; }
    int KillDDE() override { return 1; }
    int attempts = 0;

private:
    FakeClock& clock_;
    WadapiStatusCallback onStatus_ = nullptr;
};
} // namespace

class ChatLinkTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a raw status with the text stored for it. Leading spaces, tabs and line feeds
    // are skipped, a plus sign and a zero fraction drop, and blanks inside the digits are ignored.
    // No number at all, or a carriage return before the number, stores "0". Only a stored "6"
    // makes a send repeat.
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

    void aStatusIsStoredAsItsNumberAndOnlySixRepeats() {
        QFETCH(QByteArray, status);
        QFETCH(QString, stored);
        TestGame t;
        t.start();
        // Feeds the status straight to the callback first, to check the stored text on its own.
        t.game().link().onLinkStatus(status.constData());
        QCOMPARE(t.model().linkStatus, stored);

        // The first send receives the row's status and any repeat receives "0". So there are two
        // sends exactly when the row stores "6", and one otherwise.
        t.bridge.statuses = {status, "0"};
        t.game().link().sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(stored == QLatin1String("6") ? 2 : 1));
        QVERIFY(t.ui.messages.empty());
    }

    // With nothing queued the fake reports no status, so there is a single call and linkStatus
    // stays empty. The call carries mode 2 and the program's title.
    void theFirstSendWithoutStatusMakesOneCall() {
        TestGame t;
        t.start();
        t.game().link().sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Sam"));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** BINGO ***"));
        QCOMPARE(t.bridge.modes, std::vector<int>{2});
        QCOMPARE(t.bridge.lastTitle, QByteArray("Kobi Lask Bingo Card"));
        QCOMPARE(t.model().linkStatus, QString());
    }

    void sixRepeatsTheSameMessageUntilAnotherStatus() {
        TestGame t;
        t.start();
        // Three busy answers and then "60": four identical sends, with the last status stored and
        // no message to the player.
        t.bridge.statuses = {"6", "6", "6", "60"};
        t.game().link().sendToHost(QStringLiteral("Sam"), QStringLiteral("Bingo 0314"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(4));
        for (const SentMessage& m : t.bridge.sent) {
            QCOMPARE(m.target, QByteArray("Sam"));
            QCOMPARE(m.message, QByteArray("Bingo 0314"));
        }
        QCOMPARE(t.model().linkStatus, QStringLiteral("60"));
        QVERIFY(t.ui.messages.empty());
    }

    void aBridgeThatStaysBusyIsGivenUpAndThePlayerToldOnce() {
        TestGame t;
        t.start();
        // Every send is answered "6", so the attempt limit ends the loop. The player gets exactly
        // one message, carrying the program's title, and pumpCount stays 0.
        t.bridge.repeatStatus = QByteArray("6");
        t.game().link().sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(ChatLink::kMaxSendAttempts));
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatLink::kSendFailedMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.ui.pumpCount, 0);
    }

    void aBridgeSilentAfterSixIsGivenUpToo() {
        TestGame t;
        t.start();
        // After one "6" the fake reports nothing more. The stored "6" stays in place, so the link
        // repeats up to the limit here as well.
        t.bridge.statuses = {"6"};
        t.game().link().sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(ChatLink::kMaxSendAttempts));
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
    }

    // Built by hand rather than with TestGame, because the time limit needs a bridge that advances
    // the clock inside DapiCommunicate.
    void aSlowBusyBridgeIsGivenUpAfterTwoSeconds() {
        Model model;
        FakeClock clock;
        FakeUi ui(clock);
        SlowBusyBridge bridge(clock);
        ChatLink link(model, &bridge, ui, clock);
        link.open();
        link.sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(bridge.attempts, 7); // 7 x 300 ms is the first count past 2 s
        QCOMPARE(ui.messages.size(), std::size_t(1));
    }

    void anEmptyTargetIsPassedUnchanged() {
        TestGame t;
        t.start();
        // A null target is sent as an empty byte string, not skipped.
        t.game().link().sendToHost(QString(), QStringLiteral("*** JACKPOT ***"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray(""));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("*** JACKPOT ***"));
    }

    void textsCrossTheBridgeInCodePage1252() {
        TestGame t;
        t.start();
        // Both texts are converted to code page 1252: the e with diaeresis, the euro sign and the
        // e with acute each become one byte. The spaces around the target are kept.
        t.game().link().sendToHost(QStringLiteral(" Zo\u00EB "),
                                   QStringLiteral("\u20AC caf\u00E9"));
        QCOMPARE(t.bridge.sent[0].target, QByteArray(" Zo\xEB "));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("\x80 caf\xE9"));
    }

    // The system's converter sent byte 0x1A in their place.
    void charactersOutsideTheCodePageReachTheBridgeAsPlainLettersOrQuestionMarks() {
        TestGame t;
        t.start();
        // The L with stroke has no 1252 byte and reaches the bridge as a plain "L". The smiley has
        // neither a byte nor a near letter, so it becomes '?'.
        t.game().link().sendToHost(QStringLiteral("\u0141ukasz"), QStringLiteral("hi \u263A"));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Lukasz"));
        QCOMPARE(t.bridge.sent[0].message, QByteArray("hi ?"));
    }

    void everyByteSurvivesTheRoundTrip() {
        QByteArray all;
        // Bytes 1 to 255. Each widens to exactly one character and narrows back to the same byte.
        for (int b = 1; b < 256; ++b) {
            all.append(char(b));
        }
        const QString wide = widen(all);
        QCOMPARE(wide.size(), all.size());
        QCOMPARE(toSingleByte(wide), all);
    }

    void theHostBannerSurvivesTheRoundTrip() {
        // The banner must convert to exactly these bytes and back unchanged, so each of its 30
        // characters maps both ways in the code page.
        const QByteArray bytes = toSingleByte(Transcript::kHostBanner);
        QCOMPARE(bytes, QByteArray("***\xA0Kobi Lask B\xA1ngo Ca\x8E\x8F"
                                   "er\xA0***"));
        QCOMPARE(Transcript::kHostBanner.size(), 30);
        QCOMPARE(widen(bytes), Transcript::kHostBanner);
    }

    void aDeliveredChatReplacesTheOldOneWhole() {
        TestGame t;
        t.start();
        // Each getAllText replaces the stored chat with what the bridge delivers. An empty
        // delivery clears it instead of keeping the old text.
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\n";
        t.game().link().getAllText();
        QCOMPARE(t.model().chatText.text(), QStringLiteral("Sam: YOUR HOST IS Sam\r\n"));
        t.bridge.chatText = "";
        t.game().link().getAllText();
        QCOMPARE(t.model().chatText.text(), QString());
    }
};

QTEST_GUILESS_MAIN(ChatLinkTest)
#include "test_chat_link.moc"
