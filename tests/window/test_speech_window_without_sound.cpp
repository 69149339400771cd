// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/speaker.h"
#include "support/sound_server.h"
#include "support/test_window.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextToSpeech>

// A computer with no sound device and no speech daemon: the speech items are disabled with the
// reason as their tooltip, the calls go on silently and nothing fails.
class SpeechWindowWithoutSoundTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // No sound server is started for this case, so no audio device is available.
        SoundServer::useNone();
        qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock");
    }

    // Each row pairs an engine with the exact reason `Speaker` must report for it.
    void eachEngineSaysWhyItCannotSpeak_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("problem");
        QTest::newRow("flite") << QStringLiteral("flite")
                               << QStringLiteral("No audio device available (speech engine "
                                                 "flite).");
        QTest::newRow("speechd") << QStringLiteral("speechd")
                                 << QStringLiteral("Connection to speech-dispatcher failed (speech "
                                                   "engine speechd).");
    }
    void eachEngineSaysWhyItCannotSpeak() {
        QFETCH(QString, engine);
        QFETCH(QString, problem);
        // A row whose engine is not installed cannot be checked and is skipped.
        if (!QTextToSpeech::availableEngines().contains(engine)) {
            QSKIP("engine not installed");
        }
        // A `Speaker` limited to this one engine reports that engine's own problem.
        const Speaker speaker({engine});
        QVERIFY(!speaker.available());
        QCOMPARE(speaker.problem(), problem);
    }

    void theItemsAreDisabledWithTheReasonAndTheGameGoesOn() {
        WindowFixture f;
        TestWindow& w = f.window;
        QAction* speak = w.menuAction(QStringLiteral("speakCalls"));
        QVERIFY(!speak->isEnabled());
        QCOMPARE(speak->toolTip(), w.speaker().problem());
        QVERIFY(speak->toolTip().startsWith(QStringLiteral("No audio device available")));
        // A disabled submenu is shown through its `menuAction`, so the reason is set as that
        // action's tooltip.
        for (const char* name : {"voiceMenu", "speakingRateMenu", "speakingVolumeMenu"}) {
            const QMenu* menu = w.findChild<QMenu*>(QLatin1StringView(name));
            QVERIFY(!menu->isEnabled());
            QCOMPARE(menu->menuAction()->toolTip(), w.speaker().problem());
        }
        // Remembered on from another computer: still nothing fails.
        f.settings().speakCalls = true;
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        f.parts.bridge.chatText += callLine(7);
        runOnePass(w);
        // One of the 75 numbers has been called, so 74 are left, and the window keeps counting
        // with speech unusable.
        QCOMPARE(w.calledCountLabel()->text(), QStringLiteral("Called: 1 Left: 74"));
    }
};

QTEST_MAIN(SpeechWindowWithoutSoundTest)
#include "test_speech_window_without_sound.moc"
