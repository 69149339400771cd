// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Points a test at one of the two buttons, so each behaviour is checked on both.
struct Button {
    QString Model::*caption;
    MenuItem Model::*autoCall;
    QString Model::*game;
    void (Game::*click)();
    QString armed;
};

Button buttonFor(const QString& name) {
    if (name == QLatin1String("bingo")) {
        return {&Model::bingoButtonCaption, &Model::bingoAutoCall, &Model::bingoGame,
                &Game::callBingo, QStringLiteral("BINGO!!")};
    }
    return {&Model::jackpotButtonCaption, &Model::jackpotAutoCall, &Model::jackpotGame,
            &Game::callJackpot, QStringLiteral("JACKPOT!!")};
}

// A win on card 1 that the evaluation claims by itself: auto call on, the corners and the top
// row marked, "1 line" and "Four Corners" chosen.
void arrangeAutomaticClaim(TestGame& t, const QString& button) {
    Model& m = t.model();
    m.board.checkBox(1).checked = true;
    t.mark(1, {1, 5, 21, 25, 6, 11, 16});
    const Button b = buttonFor(button);
    (m.*b.autoCall).checked = true;
    m.*b.game = button == QLatin1String("bingo") ? QStringLiteral("1 line")
                                                 : QStringLiteral("Four Corners");
}

void addButtonRows(const char* bingoMessage, const char* jackpotMessage) {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("BINGO!!") << "bingo" << QByteArray(bingoMessage);
    QTest::newRow("JACKPOT!!") << "jackpot" << QByteArray(jackpotMessage);
}
} // namespace

class CallsTest : public QObject {
    Q_OBJECT
private slots:
    void callFollowsTheOutcomeTable_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("captionBefore");
        QTest::addColumn<bool>("autoCall");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QByteArray>("sent"); // empty: nothing sent
        QTest::addColumn<QString>("captionAfter");

        const QString bingo = QStringLiteral("BINGO!!");
        const QString bingoClaimed = QStringLiteral("Clear Auto Bingo Call");
        const QByteArray bingoMessage("*** BINGO ***");
        QTest::newRow("bingo armed, auto call on, game chosen")
            << "bingo" << bingo << true << "1 line" << bingoMessage << bingoClaimed;
        QTest::newRow("bingo armed, auto call off")
            << "bingo" << bingo << false << "1 line" << bingoMessage << bingo;
        QTest::newRow("bingo armed, no game yet")
            << "bingo" << bingo << true << " None" << bingoMessage << bingo;
        QTest::newRow("bingo armed, game typed as '  NONE  '")
            << "bingo" << bingo << true << "  NONE  " << bingoMessage << bingo;
        QTest::newRow("bingo claimed, auto call on, game chosen")
            << "bingo" << bingoClaimed << true << "1 line" << QByteArray() << bingo;
        QTest::newRow("bingo claimed, auto call off")
            << "bingo" << bingoClaimed << false << "1 line" << QByteArray() << bingo;

        const QString jackpot = QStringLiteral("JACKPOT!!");
        const QString jackpotClaimed = QStringLiteral("Clear Auto Jackpot Call");
        const QByteArray jackpotMessage("*** JACKPOT ***");
        QTest::newRow("jackpot armed, auto call on, pattern chosen")
            << "jackpot" << jackpot << true << "Four Corners" << jackpotMessage << jackpotClaimed;
        QTest::newRow("jackpot armed, auto call off")
            << "jackpot" << jackpot << false << "Four Corners" << jackpotMessage << jackpot;
        QTest::newRow("jackpot armed, no pattern yet")
            << "jackpot" << jackpot << true << "None" << jackpotMessage << jackpot;
        QTest::newRow("jackpot armed, list item ' None '")
            << "jackpot" << jackpot << true << " None " << jackpotMessage << jackpot;
        QTest::newRow("jackpot claimed, auto call on, pattern chosen")
            << "jackpot" << jackpotClaimed << true << "Inner Square" << QByteArray() << jackpot;
        QTest::newRow("jackpot claimed, auto call off")
            << "jackpot" << jackpotClaimed << false << "Inner Square" << QByteArray() << jackpot;
    }

    void callFollowsTheOutcomeTable() {
        QFETCH(QString, button);
        QFETCH(QString, captionBefore);
        QFETCH(bool, autoCall);
        QFETCH(QString, game);
        QFETCH(QByteArray, sent);
        QFETCH(QString, captionAfter);
        const Button b = buttonFor(button);

        TestGame t;
        t.start();
        Model& m = t.model();
        m.hostName = QStringLiteral(" Kobi Lask ");
        m.*b.caption = captionBefore;
        (m.*b.autoCall).checked = autoCall;
        m.*b.game = game;
        const int focusBefore = t.ui.focusHostBoxCount;
        (t.game().*b.click)();

        if (sent.isEmpty()) {
            QVERIFY(t.bridge.sent.empty());
        } else {
            QCOMPARE(t.bridge.sent.size(), std::size_t(1));
            QCOMPARE(t.bridge.sent[0].message, sent);
            QCOMPARE(t.bridge.sent[0].target, QByteArray(" Kobi Lask ")); // not trimmed
        }
        QCOMPARE(m.*b.caption, captionAfter);
        QCOMPARE(t.ui.focusHostBoxCount, focusBefore + 1);
        QCOMPARE(m.autoMarkCaption, QStringLiteral("Start Auto Mark"));
    }

    void blankHostBoxIsFilledFromTheChat_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    void blankHostBoxIsFilledFromTheChat() {
        QFETCH(QString, button);
        QFETCH(QByteArray, message);
        TestGame t;
        t.start();
        t.model().hostName = QStringLiteral(" ");
        t.bridge.chatText = "Sam: Your host is Sam\r\n";
        (t.game().*buttonFor(button).click)();
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Sam"));
        QCOMPARE(t.bridge.sent[0].message, message);
        QVERIFY(t.ui.messages.empty());
    }

    void clickWithNoHostKnownSendsNothingAndSaysSoEachTime_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    // Regression: claims went to an empty name and the window said nothing.
    void clickWithNoHostKnownSendsNothingAndSaysSoEachTime() {
        QFETCH(QString, button);
        TestGame t;
        t.start();
        t.bridge.chatText = "Ann: hi\r\n";
        const Button b = buttonFor(button);
        (t.model().*b.autoCall).checked = true;
        t.model().*b.game = QStringLiteral("1 line");
        (t.game().*b.click)();
        (t.game().*b.click)();
        QVERIFY(t.bridge.sent.empty());
        QCOMPARE(t.ui.messages.size(), std::size_t(2));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kNoHostMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.model().*b.caption, b.armed); // nothing was claimed
        QVERIFY(t.ui.focusHostBoxCount > 0);
    }

    void automaticClaimWithNoHostSaysSoOnceAndClaimsOnceAHostIsKnown_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    // The evaluation runs at every mark and every pass; it must not open a box each time.
    void automaticClaimWithNoHostSaysSoOnceAndClaimsOnceAHostIsKnown() {
        QFETCH(QString, button);
        QFETCH(QByteArray, message);
        TestGame t;
        t.start();
        arrangeAutomaticClaim(t, button);
        t.game().cardChecks().checkCards({});
        t.game().cardChecks().checkCards({});
        t.game().cardChecks().checkCards({});
        QVERIFY(t.bridge.sent.empty());
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kNoHostMessage);

        t.model().hostName = QStringLiteral("Sam");
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].message, message);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
    }

    void withoutBridgeAClickSaysSoAndAnAutomaticClaimStaysQuiet_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    void withoutBridgeAClickSaysSoAndAnAutomaticClaimStaysQuiet() {
        QFETCH(QString, button);
        TestGame t(false);
        t.start();
        t.ui.messages.clear(); // the start-up message
        const Button b = buttonFor(button);
        t.model().hostName = QStringLiteral("Sam");
        arrangeAutomaticClaim(t, button);
        t.game().cardChecks().checkCards({});
        QVERIFY(t.ui.messages.empty());
        (t.game().*b.click)();
        (t.game().*b.click)();
        QCOMPARE(t.ui.messages.size(), std::size_t(2));
        QCOMPARE(t.ui.messages[1].text, ChatSession::kNoBridgeMessage);
        QCOMPARE(t.model().*b.caption, b.armed);
    }

    void aClaimTheBusyChatDidNotTakeIsReportedOnce_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    void aClaimTheBusyChatDidNotTakeIsReportedOnce() {
        QFETCH(QString, button);
        TestGame t;
        t.start();
        t.model().hostName = QStringLiteral("Sam");
        t.bridge.repeatStatus = QByteArray("6");
        (t.game().*buttonFor(button).click)();
        QVERIFY(t.bridge.sent.size() > 1);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kSendFailedMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
    }

    void callDuringAutoMarkSendsWithTheCycleShownStoppedThenRestoresIt_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    void callDuringAutoMarkSendsWithTheCycleShownStoppedThenRestoresIt() {
        QFETCH(QString, button);
        QFETCH(QByteArray, message);
        TestGame t;
        t.start();
        t.model().hostName = QStringLiteral("Sam");
        t.model().autoMarkCaption = QStringLiteral("Stop Auto Mark");
        QString whileSending;
        t.bridge.onCommunicate = [&] { whileSending = t.model().autoMarkCaption; };
        (t.game().*buttonFor(button).click)();
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].message, message);
        QCOMPARE(whileSending, QStringLiteral("Start Auto Mark"));
        QCOMPARE(t.model().autoMarkCaption, QStringLiteral("Stop Auto Mark"));
    }

    void switchesSetCheckMarksAndCaptions_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("bingoOn");
        QTest::addColumn<QString>("bingoCaption");
        QTest::addColumn<bool>("jackpotOn");
        QTest::addColumn<QString>("jackpotCaption");

        const QString bingoLayout = QStringLiteral("Bingo Auto Call OFF");
        const QString bingoOn = QStringLiteral("Bingo Auto Call is ON");
        const QString bingoOff = QStringLiteral("Bingo Auto Call is OFF");
        const QString jackpotLayout = QStringLiteral("Jackpot Auto Call OFF");
        const QString jackpotOn = QStringLiteral("Jackpot Auto Call is ON");
        const QString jackpotOff = QStringLiteral("Jackpot Auto Call is OFF");
        QTest::newRow("untouched")
            << QStringList{} << false << bingoLayout << false << jackpotLayout;
        QTest::newRow("bingo switch")
            << QStringList{"bingo switch"} << true << bingoOn << false << jackpotLayout;
        QTest::newRow("bingo switch twice") << QStringList{"bingo switch", "bingo switch"} << false
                                            << bingoOff << false << jackpotLayout;
        QTest::newRow("jackpot switch")
            << QStringList{"jackpot switch"} << false << bingoLayout << true << jackpotOn;
        QTest::newRow("jackpot switch twice") << QStringList{"jackpot switch", "jackpot switch"}
                                              << false << bingoLayout << false << jackpotOff;
        QTest::newRow("both on") << QStringList{"both on"} << true << bingoOn << true << jackpotOn;
        QTest::newRow("both on with bingo already on")
            << QStringList{"bingo switch", "both on"} << true << bingoOn << true << jackpotOn;
        QTest::newRow("both off from the start")
            << QStringList{"both off"} << false << bingoOff << false << jackpotOff;
        QTest::newRow("both on, then both off")
            << QStringList{"both on", "both off"} << false << bingoOff << false << jackpotOff;
        QTest::newRow("both on, then bingo switch")
            << QStringList{"both on", "bingo switch"} << false << bingoOff << true << jackpotOn;
    }

    void switchesSetCheckMarksAndCaptions() {
        QFETCH(QStringList, actions);
        QFETCH(bool, bingoOn);
        QFETCH(QString, bingoCaption);
        QFETCH(bool, jackpotOn);
        QFETCH(QString, jackpotCaption);
        TestGame t;
        t.start();
        Game& g = t.game();
        t.model().bingoButtonCaption = QStringLiteral("Clear Auto Bingo Call");
        for (const QString& action : actions) {
            if (action == QLatin1String("bingo switch")) {
                g.toggleBingoAutoCall();
            } else if (action == QLatin1String("jackpot switch")) {
                g.toggleJackpotAutoCall();
            } else if (action == QLatin1String("both on")) {
                g.switchAutoCallsOn();
            } else {
                g.switchAutoCallsOff();
            }
        }
        QCOMPARE(t.model().bingoAutoCall.checked, bingoOn);
        QCOMPARE(t.model().bingoAutoCall.caption, bingoCaption);
        QCOMPARE(t.model().jackpotAutoCall.checked, jackpotOn);
        QCOMPARE(t.model().jackpotAutoCall.caption, jackpotCaption);
        // Switches leave the call states alone.
        QCOMPARE(t.model().bingoButtonCaption, QStringLiteral("Clear Auto Bingo Call"));
        QCOMPARE(t.model().jackpotButtonCaption, QStringLiteral("JACKPOT!!"));
        QVERIFY(t.bridge.sent.empty());
    }
};

QTEST_GUILESS_MAIN(CallsTest)
#include "test_calls.moc"
