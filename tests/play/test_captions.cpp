// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/captions.h"

#include <QTest>

// Each row carries a caption already built by one of the caption functions and the exact text the
// window should show. The test slot only compares the two, so covering a new case needs just a new
// row here.
class CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Each caption as the window shows it, worked out from the state it stands for.
    void captionsShowTheState_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        // In these three switches the first flag is the on state. The second flag separates a
        // switch never touched, whose caption has no "is", from one turned off, whose caption
        // reads "is OFF".
        const AutoCallSwitch neverSwitched{false, false};
        const AutoCallSwitch switchedOn{true, true};
        const AutoCallSwitch switchedOff{false, true};

        QTest::newRow("card 3 not registered") << checkBoxCaption(3, {false, 0}) << "Select Card 3";
        QTest::newRow("card 3 registered") << checkBoxCaption(3, {true, 0}) << "# 3 Reg'd";
        // A count of 0 is left off the caption, as the row above shows. A count of 12 follows
        // "Reg'd" after one space.
        QTest::newRow("card 3 registered, 12 marks counted")
            << checkBoxCaption(3, {true, 12}) << "# 3 Reg'd 12";
        QTest::newRow("auto mark stopped")
            << autoMarkCaption(AutoMarkState::Stopped, false) << "Start Auto Mark";
        QTest::newRow("auto mark running")
            << autoMarkCaption(AutoMarkState::Running, false) << "Stop Auto Mark";
        // Stopping is still finishing its pause, yet the button already offers Start.
        QTest::newRow("auto mark finishing its pause")
            << autoMarkCaption(AutoMarkState::Stopping, false) << "Start Auto Mark";
        // The second argument overrides the running state: while a claim goes out, the button
        // offers Start, just as it does for Stopping.
        QTest::newRow("auto mark running while a claim goes out")
            << autoMarkCaption(AutoMarkState::Running, true) << "Start Auto Mark";
        QTest::newRow("bingo armed")
            << claimButtonCaption(ClaimKind::Bingo, ClaimState::Armed) << "BINGO!!";
        QTest::newRow("bingo claimed")
            << claimButtonCaption(ClaimKind::Bingo, ClaimState::Claimed) << "Clear Auto Bingo Call";
        QTest::newRow("jackpot armed")
            << claimButtonCaption(ClaimKind::Jackpot, ClaimState::Armed) << "JACKPOT!!";
        QTest::newRow("jackpot claimed")
            << claimButtonCaption(ClaimKind::Jackpot, ClaimState::Claimed)
            << "Clear Auto Jackpot Call";
        QTest::newRow("bingo auto call never switched")
            << autoCallCaption(ClaimKind::Bingo, neverSwitched) << "Bingo Auto Call OFF";
        QTest::newRow("bingo auto call on")
            << autoCallCaption(ClaimKind::Bingo, switchedOn) << "Bingo Auto Call is ON";
        QTest::newRow("bingo auto call switched off")
            << autoCallCaption(ClaimKind::Bingo, switchedOff) << "Bingo Auto Call is OFF";
        QTest::newRow("jackpot auto call never switched")
            << autoCallCaption(ClaimKind::Jackpot, neverSwitched) << "Jackpot Auto Call OFF";
        QTest::newRow("jackpot auto call on")
            << autoCallCaption(ClaimKind::Jackpot, switchedOn) << "Jackpot Auto Call is ON";
        QTest::newRow("jackpot auto call switched off")
            << autoCallCaption(ClaimKind::Jackpot, switchedOff) << "Jackpot Auto Call is OFF";
        // Called and Left always add up to 75, so 0 called leaves 75 and 75 called leaves 0.
        QTest::newRow("nothing called") << calledCountCaption(0) << "Called: 0 Left: 75";
        QTest::newRow("all called") << calledCountCaption(75) << "Called: 75 Left: 0";
        // Number 0 stands for the free spot, which shows an empty caption rather than "0".
        QTest::newRow("the free spot") << cellCaption(0) << "";
        QTest::newRow("a number") << cellCaption(7) << "7";
        // The spaces after each interval number differ from row to row, and the comparison is
        // exact, spaces included.
        QTest::newRow("interval 1") << markIntervalCaption(1) << "1    FASTEST";
        QTest::newRow("interval 10") << markIntervalCaption(10) << "10   DEFAULT (recommended)";
        QTest::newRow("interval 20") << markIntervalCaption(20) << "20 SLOWEST";
    }
    // QFETCH reads the current row's columns, so this slot runs once per row added above.
    void captionsShowTheState() {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(caption, expected);
    }
};

QTEST_GUILESS_MAIN(CaptionsTest)
#include "test_captions.moc"
