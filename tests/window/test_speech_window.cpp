// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/speaker.h"
#include "storage/preferences.h"
#include "support/sound_server.h"
#include "support/test_window.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {
// Returns the texts of the checked items in menu order. The menus checked here act as single
// choices, so the tests expect a list of exactly one.
QStringList checkedIn(const QMenu* menu) {
    QStringList checked;
    for (const QAction* item : menu->actions()) {
        if (item->isChecked()) {
            checked << item->text();
        }
    }
    return checked;
}
} // namespace

// Speak the Calls in the real window, with the flite engine and a real sound server (a null
// sink): off at first, the calls said while on, its choices checked and remembered.
class SpeechWindowTest : public QObject {
    Q_OBJECT

    SoundServer sound_;

private slots:
    void initTestCase() {
        // Every test below needs the sound server running, so a start failure stops the whole case
        // and prints the server's error.
        QVERIFY2(sound_.start(), qPrintable(sound_.error()));
        sound_.use();
        qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock");
    }

    void theItemsStartOffAndAtTheEnginesOwnSettings() {
        WindowFixture f;
        TestWindow& w = f.window;
        QAction* speak = w.menuAction(QStringLiteral("speakCalls"));
        QCOMPARE(speak->text(), QStringLiteral("Speak the Calls"));
        QVERIFY(speak->isCheckable() && speak->isEnabled() && !speak->isChecked());
        QCOMPARE(w.speaker().engine(), QStringLiteral("flite"));
        const QMenu* voices = w.findChild<QMenu*>(QStringLiteral("voiceMenu"));
        QCOMPARE(checkedIn(voices), QStringList{QStringLiteral("Default")});
        // The voice menu holds one item per engine voice plus the Default item checked above.
        QCOMPARE(voices->actions().size(), w.speaker().voices().size() + 1);
        QCOMPARE(checkedIn(w.findChild<QMenu*>(QStringLiteral("speakingRateMenu"))),
                 QStringList{QStringLiteral("Normal")});
        QCOMPARE(checkedIn(w.findChild<QMenu*>(QStringLiteral("speakingVolumeMenu"))),
                 QStringList{QStringLiteral("100 %")});
        // Just starting the window writes no preferences file.
        QVERIFY(!QFileInfo::exists(f.parts.preferencesPath()));
    }

    void aCallIsSpokenAndItsCueHeardAlike() {
        WindowFixture f;
        TestWindow& w = f.window;
        QSignalSpy started(&w.speaker(), &Speaker::started);
        QSignalSpy finished(&w.speaker(), &Speaker::finished);
        clickCheckBox(w.checkBoxWidget(1));
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        const int number = f.board().cellValue(Board::cellAt(1, 1));
        f.parts.bridge.chatText += callLine(number);
        runOnePass(w);
        // This call matches the ticked card, so the number cue plays even though speech is still
        // off.
        QCOMPARE(started.size(), 0); // off at first

        w.menuAction(QStringLiteral("speakCalls"))->trigger();
        QVERIFY(w.menuAction(QStringLiteral("speakCalls"))->isChecked());
        // Adding 15 moves the number one column to the right. For example, if the B cell holds 4,
        // then 19 is called and spoken as "I 19". Both lines arrive in a single pass.
        f.parts.bridge.chatText += callLine(number + 15) + callLine(70);
        runOnePass(w);
        // Only the first of the two calls has started after the pass; the second starts once the
        // first is finished.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0][0].toString(), QStringLiteral("I %1").arg(number + 15));
        // Across the three calls only one cue was recorded: the one from the call made before
        // speech was switched on.
        QCOMPARE(w.sounds.played, QList<Sound>{Sound::NumberOnTickedCard});
        // Flite speaking through the null sink can be slow, so up to 20 s is allowed for both
        // calls to finish.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
        QCOMPARE(started[1][0].toString(), QStringLiteral("O 70"));

        // Switched off, the voice stops at once and the next call is not said.
        f.parts.bridge.chatText += callLine(71);
        runOnePass(w);
        // The call of 71 is being spoken when speech is switched off.
        QCOMPARE(started.size(), 3);
        w.menuAction(QStringLiteral("speakCalls"))->trigger();
        // Switching off must end the current utterance within 2 s, raising the finished count to
        // 3.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 2000);
        f.parts.bridge.chatText += callLine(72);
        runOnePass(w);
        // The call of 72 came after switching off and started nothing.
        QCOMPARE(started.size(), 3);
    }

    void theChosenVoiceRateAndVolumeAreCheckedAndRemembered() {
        // Both windows share these parts, so the second reads the preferences the first left
        // behind.
        TestWindow::Parts parts;
        {
            TestWindow w(parts, &parts.bridge);
            w.start();
            // The last voice is chosen so that the choice differs from Default.
            const QString voice = w.speaker().voices().constLast();
            w.menuAction(QStringLiteral("voice ") + voice)->trigger();
            // The rate item named 40 is the one shown as "Fast".
            w.menuAction(QStringLiteral("speakingRate40"))->trigger();
            w.menuAction(QStringLiteral("speakingVolume50"))->trigger();
            QCOMPARE(checkedIn(w.findChild<QMenu*>(QStringLiteral("voiceMenu"))),
                     QStringList{voice});
            QCOMPARE(checkedIn(w.findChild<QMenu*>(QStringLiteral("speakingRateMenu"))),
                     QStringList{QStringLiteral("Fast")});
        }
        // The first window was only destroyed, never exited, yet the choices are in the file.
        const Preferences stored = readPreferences(parts.preferencesPath());
        // Speak the Calls was never checked, so it is stored off.
        QVERIFY(!stored.speakCalls);
        QCOMPARE(stored.speechRate, 40);
        QCOMPARE(stored.speechVolume, 50);
        TestWindow again(parts, &parts.bridge);
        again.start();
        QCOMPARE(checkedIn(again.findChild<QMenu*>(QStringLiteral("speakingVolumeMenu"))),
                 QStringList{QStringLiteral("50 %")});
        // The new window checks the voice that was stored, the last one chosen above.
        QCOMPARE(checkedIn(again.findChild<QMenu*>(QStringLiteral("voiceMenu"))),
                 QStringList{stored.speechVoice});
    }
};

QTEST_MAIN(SpeechWindowTest)
#include "test_speech_window.moc"
