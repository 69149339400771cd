// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// Points a test at one of the two buttons, so each behaviour is checked on both.
struct Button {
    // Which claim state the button drives.
    ClaimKind kind;
    // Member pointer to the button's auto call switch inside Settings.
    AutoCallSwitch Settings::*autoCall;
    // Member pointer to the button's chosen game text inside GameState.
    QString GameState::*game;
    // Member function pointer to the click handler, called as (t.game().*click)().
    void (Game::*click)();
};

// Any name other than 'bingo' gives the jackpot button.
Button buttonFor(const QString& name) {
    if (name == QLatin1String("bingo")) {
        return {ClaimKind::Bingo, &Settings::bingoAutoCall, &GameState::bingoGame,
                &Game::callBingo};
    }
    return {ClaimKind::Jackpot, &Settings::jackpotAutoCall, &GameState::jackpotGame,
            &Game::callJackpot};
}

// A win on card 1 that the evaluation claims by itself: auto call on, the corners and the top
// row marked, "1 line" and "Four Corners" chosen.
void arrangeAutomaticClaim(TestGame& t, const QString& button) {
    t.board().card(1).selected = true;
    // Cells 1, 5, 21, 25 are the corners and, with 6, 11 and 16, also fill row 1, so one set of
    // marks wins either button's game.
    t.mark(1, {1, 5, 21, 25, 6, 11, 16});
    const Button b = buttonFor(button);
    (t.settings().*b.autoCall).on = true;
    // Both '1 line' and 'Four Corners' are games card 1 has already won.
    t.state().*b.game = button == QLatin1String("bingo") ? QStringLiteral("1 line")
                                                         : QStringLiteral("Four Corners");
}

// Shared data for tests run once per button; the message column is the exact claim text.
void addButtonRows(const char* bingoMessage, const char* jackpotMessage) {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("BINGO!!") << "bingo" << QByteArray(bingoMessage);
    QTest::newRow("JACKPOT!!") << "jackpot" << QByteArray(jackpotMessage);
}
} // namespace

// Lets ClaimState be used as a QTest data column.
Q_DECLARE_METATYPE(ClaimState)

class CallsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row: button, claim state before the click, auto call switch, game text, message
    // expected on the wire, and claim state after.
    void callFollowsTheOutcomeTable_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ClaimState>("before");
        QTest::addColumn<bool>("autoCall");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QByteArray>("sent"); // empty: nothing sent
        QTest::addColumn<ClaimState>("after");

        // Per-button names for Armed and Claimed; bingo and jackpot both hold Armed.
        const ClaimState bingo = ClaimState::Armed;
        const ClaimState bingoClaimed = ClaimState::Claimed;
        const QByteArray bingoMessage("*** BINGO ***");
        // Only armed, with auto call on and a real game chosen, moves the state to Claimed.
        QTest::newRow("bingo armed, auto call on, game chosen")
            << "bingo" << bingo << true << "1 line" << bingoMessage << bingoClaimed;
        // With auto call off the claim is still sent, but the button stays armed.
        QTest::newRow("bingo armed, auto call off")
            << "bingo" << bingo << false << "1 line" << bingoMessage << bingo;
        QTest::newRow("bingo armed, no game yet")
            << "bingo" << bingo << true << " None" << bingoMessage << bingo;
        // The none test ignores surrounding spaces and case, so '  NONE  ' counts as no game.
        QTest::newRow("bingo armed, game typed as '  NONE  '")
            << "bingo" << bingo << true << "  NONE  " << bingoMessage << bingo;
        // A claimed button sends nothing on click and goes back to Armed, whatever the switch.
        QTest::newRow("bingo claimed, auto call on, game chosen")
            << "bingo" << bingoClaimed << true << "1 line" << QByteArray() << bingo;
        QTest::newRow("bingo claimed, auto call off")
            << "bingo" << bingoClaimed << false << "1 line" << QByteArray() << bingo;

        const ClaimState jackpot = ClaimState::Armed;
        const ClaimState jackpotClaimed = ClaimState::Claimed;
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
        QFETCH(ClaimState, before);
        QFETCH(bool, autoCall);
        QFETCH(QString, game);
        QFETCH(QByteArray, sent);
        QFETCH(ClaimState, after);
        const Button b = buttonFor(button);

        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral(" Kobi Lask ");
        // claim(kind) is assignable, so the row's starting state is set directly.
        t.state().claim(b.kind) = before;
        (t.settings().*b.autoCall).on = autoCall;
        t.state().*b.game = game;
        const int focusBefore = t.ui.focusHostBoxCount;
        (t.game().*b.click)();

        if (sent.isEmpty()) {
            QVERIFY(t.bridge.sent.empty());
        } else {
            QCOMPARE(t.bridge.sent.size(), std::size_t(1));
            QCOMPARE(t.bridge.sent[0].message, sent);
            QCOMPARE(t.bridge.sent[0].target, QByteArray(" Kobi Lask ")); // not trimmed
        }
        QCOMPARE(t.state().claim(b.kind), after);
        // Focus goes to the host box once per click in every row, whether or not anything was
        // sent.
        QCOMPARE(t.ui.focusHostBoxCount, focusBefore + 1);
        // After the click auto mark is Stopped in every row.
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
    }

    void blankHostBoxIsFilledFromTheChat_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    void blankHostBoxIsFilledFromTheChat() {
        QFETCH(QString, button);
        QFETCH(QByteArray, message);
        TestGame t;
        t.start();
        // A host box holding only a space counts as blank, so the host is taken from the chat's
        // 'Your host is' line.
        t.chat().hostName = QStringLiteral(" ");
        t.bridge.chatText = "Sam: Your host is Sam\r\n";
        (t.game().*buttonFor(button).click)();
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Sam"));
        QCOMPARE(t.bridge.sent[0].message, message);
        // Finding the host in the chat shows no message box.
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
        // The chat names no host, so the click has no target.
        t.bridge.chatText = "Ann: hi\r\n";
        const Button b = buttonFor(button);
        (t.settings().*b.autoCall).on = true;
        t.state().*b.game = QStringLiteral("1 line");
        (t.game().*b.click)();
        (t.game().*b.click)();
        QVERIFY(t.bridge.sent.empty());
        // Each click shows the message again, unlike the automatic path below.
        QCOMPARE(t.ui.messages.size(), std::size_t(2));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kNoHostMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.state().claim(b.kind), ClaimState::Armed); // nothing was claimed
        // The host box is focused so the player can type a name.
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
        // Three evaluations with no host send nothing and show one message between them.
        t.game().cardChecks().checkCards({});
        t.game().cardChecks().checkCards({});
        t.game().cardChecks().checkCards({});
        QVERIFY(t.bridge.sent.empty());
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kNoHostMessage);

        // Once a host is known, the next evaluation sends the claim without another message.
        t.chat().hostName = QStringLiteral("Sam");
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
        // The false argument builds a game whose clicks report kNoBridgeMessage, and start() shows
        // a message of its own.
        TestGame t(false);
        t.start();
        t.ui.messages.clear(); // the start-up message
        const Button b = buttonFor(button);
        t.chat().hostName = QStringLiteral("Sam");
        arrangeAutomaticClaim(t, button);
        // An automatic claim without the bridge shows nothing.
        t.game().cardChecks().checkCards({});
        QVERIFY(t.ui.messages.empty());
        (t.game().*b.click)();
        (t.game().*b.click)();
        // Two clicks show two messages; index 1 holds the second click's.
        QCOMPARE(t.ui.messages.size(), std::size_t(2));
        QCOMPARE(t.ui.messages[1].text, ChatSession::kNoBridgeMessage);
        QCOMPARE(t.state().claim(b.kind), ClaimState::Armed);
    }

    void aClaimTheBusyChatDidNotTakeIsReportedOnce_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    // With auto call on, the button stays armed: nothing was claimed, and a click claims again.
    void aClaimTheBusyChatDidNotTakeIsReportedOnce() {
        QFETCH(QString, button);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        arrangeAutomaticClaim(t, button);
        // The fake bridge returns this status on every try; with it each send is tried more than
        // once and then given up.
        t.bridge.repeatStatus = QByteArray("6");
        const Button b = buttonFor(button);
        (t.game().*b.click)();
        // More than one entry in sent shows the claim was tried again before failing.
        QVERIFY(t.bridge.sent.size() > 1);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, ChatSession::kSendFailedMessage);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.state().claim(b.kind), ClaimState::Armed);
    }

    void anAutomaticClaimTheChatRefusedIsSentAgainOnce_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    // Regression: a refused automatic claim moved the button to "Clear Auto Bingo Call", and the
    // won game was never claimed.
    void anAutomaticClaimTheChatRefusedIsSentAgainOnce() {
        QFETCH(QString, button);
        QFETCH(QByteArray, message);
        const Button b = buttonFor(button);
        // The refused-claim text for this kind; startsWith allows further text after it.
        const QString told =
            QStringLiteral("Your %1 claim did not reach the host: the chat stayed busy.")
                .arg(b.kind == ClaimKind::Bingo ? "BINGO" : "JACKPOT");
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        arrangeAutomaticClaim(t, button);
        t.bridge.repeatStatus = QByteArray("6");
        // Each of three refused evaluations leaves the button armed, and only one message is
        // shown.
        for (int evaluation = 0; evaluation < 3; ++evaluation) {
            t.game().cardChecks().checkCards({});
            QCOMPARE(t.state().claim(b.kind), ClaimState::Armed);
        }
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QVERIFY2(t.ui.messages[0].text.startsWith(told), qPrintable(t.ui.messages[0].text));

        // With the status cleared, the next evaluation gets through.
        t.bridge.repeatStatus.reset();
        const std::size_t tries = t.bridge.sent.size();
        t.game().cardChecks().checkCards({});
        t.game().cardChecks().checkCards({});
        // Two evaluations add only one send, since the first leaves the button Claimed.
        QCOMPARE(t.bridge.sent.size(), tries + 1);
        QCOMPARE(t.bridge.sent.back().message, message);
        QCOMPARE(t.state().claim(b.kind), ClaimState::Claimed);
        // claimsSent counts claims that got through, so the refused tries do not count.
        QCOMPARE(t.state().claimsSent, 1);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));

        // Each claim is told once: the next game's refused claim is told too.
        t.state().clearGame(t.settings().markerColour());
        // Re-arranging the win after clearGame gives a fresh claim whose refusal is told again.
        arrangeAutomaticClaim(t, button);
        t.bridge.repeatStatus = QByteArray("6");
        t.game().cardChecks().checkCards({});
        t.game().cardChecks().checkCards({});
        QCOMPARE(t.ui.messages.size(), std::size_t(2));
        QVERIFY(t.ui.messages[1].text.startsWith(told));
    }

    void callDuringAutoMarkSendsWithTheCycleShownStoppedThenRestoresIt_data() {
        addButtonRows("*** BINGO ***", "*** JACKPOT ***");
    }

    void callDuringAutoMarkSendsWithTheCycleShownStoppedThenRestoresIt() {
        QFETCH(QString, button);
        QFETCH(QByteArray, message);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.state().autoMark = AutoMarkState::Running;
        QString whileSending;
        // Runs while the bridge is sending, so it records the caption shown during the claim.
        t.bridge.onCommunicate = [&] {
            whileSending = autoMarkCaption(t.state().autoMark, t.state().claimGoingOut);
        };
        (t.game().*buttonFor(button).click)();
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].message, message);
        // While a claim goes out the caption reads 'Start Auto Mark', as for a stopped cycle.
        QCOMPARE(whileSending, QStringLiteral("Start Auto Mark"));
        // After the send the Running state is back.
        QCOMPARE(t.state().autoMark, AutoMarkState::Running);
    }

    // Each row applies its actions in order and expects each switch's state and caption.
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
        // Before any switch is touched the captions are the 'Auto Call OFF' text; after any action
        // they read 'is ON' or 'is OFF'.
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
        // 'Both on' sets rather than toggles, so bingo already on stays on.
        QTest::newRow("both on with bingo already on")
            << QStringList{"bingo switch", "both on"} << true << bingoOn << true << jackpotOn;
        // 'Both off' on untouched switches still changes the captions to the 'is OFF' form.
        QTest::newRow("both off from the start")
            << QStringList{"both off"} << false << bingoOff << false << jackpotOff;
        QTest::newRow("both on, then both off")
            << QStringList{"both on", "both off"} << false << bingoOff << false << jackpotOff;
        // A toggle after 'both on' turns bingo off and leaves jackpot on.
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
        // Bingo starts Claimed so the final checks show the switches left it alone.
        t.state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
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
        QCOMPARE(t.settings().bingoAutoCall.on, bingoOn);
        QCOMPARE(autoCallCaption(ClaimKind::Bingo, t.settings().bingoAutoCall), bingoCaption);
        QCOMPARE(t.settings().jackpotAutoCall.on, jackpotOn);
        QCOMPARE(autoCallCaption(ClaimKind::Jackpot, t.settings().jackpotAutoCall), jackpotCaption);
        // Switches leave the call states alone.
        QCOMPARE(t.state().claim(ClaimKind::Bingo), ClaimState::Claimed);
        QCOMPARE(t.state().claim(ClaimKind::Jackpot), ClaimState::Armed);
        QVERIFY(t.bridge.sent.empty());
    }
};

// Runs the slots with no GUI application object.
QTEST_GUILESS_MAIN(CallsTest)
#include "test_calls.moc"
