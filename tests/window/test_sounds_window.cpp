// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"
#include "support/test_window.h"
#include "window/sound_player.h"

#include <QAction>
#include <QAudioDevice>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QSoundEffect>
#include <QTest>

namespace {
// Card 1 ticked, the host known and the number at the top of card 1's B column called.
void callANumberOfATickedCard(WindowFixture& f) {
    TestWindow& w = f.window;
    clickCheckBox(w.checkBoxWidget(1));
    QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
    f.parts.bridge.chatText += callLine(f.board().cellValue(Board::cellAt(1, 1)));
    runOnePass(w);
}

const QList<Sound> kEverySound{Sound::NumberOnTickedCard, Sound::OneToGo, Sound::ClaimSent};
} // namespace

// Each slot is one test case; the sounds played are read from the window's `sounds.played` list,
// which keeps every cue in the order it was asked for.
class SoundsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The Sounds item starts checkable and checked. A call and a Bingo click then give two cues.
    // Unchecking silences later cues but not the claim. The unchecked state is written at exit and
    // read back by the next window built from the same parts.
    void theWindowPlaysTheCuesOfTheGameWhileSoundsIsChecked() {
        WindowFixture f;
        TestWindow& w = f.window;
        QAction* sounds = w.menuAction(QStringLiteral("sounds"));
        QCOMPARE(sounds->text(), QStringLiteral("Sounds"));
        QVERIFY(sounds->isCheckable() && sounds->isChecked());

        callANumberOfATickedCard(f);
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        // The number cue comes from the call on the ticked card and the claim cue from the button.
        // No other cue sits between them, so the list must match exactly and in this order.
        QCOMPARE(w.sounds.played, (QList<Sound>{Sound::NumberOnTickedCard, Sound::ClaimSent}));

        sounds->trigger();
        QVERIFY(!sounds->isChecked());
        // Clearing here makes the emptiness check below cover only what happens after Sounds was
        // unchecked.
        w.sounds.played.clear();
        // The second cell of card 1 is called, so the call again matches the ticked card and would
        // have cued if Sounds were still on.
        f.parts.bridge.chatText += callLine(f.board().cellValue(Board::cellAt(1, 2)));
        runOnePass(w);
        QTest::mouseClick(w.jackpotButton(), Qt::LeftButton);
        QVERIFY(w.sounds.played.isEmpty());
        // The Jackpot claim still reaches the bridge: only its sound is dropped.
        QCOMPARE(f.parts.bridge.sent.back().message, QByteArray("*** JACKPOT ***"));

        // Exit is what writes the preferences, so reading them only makes sense after this
        // trigger.
        w.menuAction(QStringLiteral("exit"))->trigger();
        const QString preferences = f.parts.preferencesPath();
        QVERIFY(!readPreferences(preferences).sounds);
        // A second window over the same parts reads the same preferences file, which shows that
        // the choice survives a restart.
        TestWindow next(f.parts, &f.parts.bridge);
        next.start();
        QVERIFY(!next.menuAction(QStringLiteral("sounds"))->isChecked());
    }

    // CI and servers have no sound device: the real cues must cost the game nothing there.
    void withoutASoundDeviceTheRealCuesChangeNothing() {
        WindowFixture f;
        TestWindow& w = f.window;
        // The window now drives real sound output, yet `sounds.played` still records the cues, so
        // the same expectations as with sounds off the device hold.
        w.realSounds = true;
        callANumberOfATickedCard(f);
        QTest::mouseClick(w.bingoButton(), Qt::LeftButton);
        QCOMPARE(w.sounds.played, (QList<Sound>{Sound::NumberOnTickedCard, Sound::ClaimSent}));
        // No message was raised to the player, and the claim below was still sent, which shows
        // that missing audio did not interrupt the game.
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(f.parts.bridge.sent.back().message, QByteArray("*** BINGO ***"));
        QCOMPARE(f.state().autoMark, AutoMarkState::Stopped);

        // A standalone player is driven with every cue, apart from any window, to check the player
        // itself.
        SoundPlayer player;
        for (Sound sound : kEverySound) {
            player.play(sound);
        }
        // `playedCount` counts cues actually handed to a device, so with a device present the zero
        // check below would fail; the test is skipped instead.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            QSKIP("this computer has a sound device: the cues were heard");
        }
        QCOMPARE(player.playedCount(), 0);
        // Without a device the window must not even create a `QSoundEffect` child.
        QVERIFY(w.findChildren<QSoundEffect*>().isEmpty());
    }

    void theCuesAreBuiltInAndQtReadsThem() {
        for (Sound sound : kEverySound) {
            const QString source = SoundPlayer::sourceOf(sound);
            QFile file(source.mid(3)); // qrc:/sounds/... is :/sounds/...
            // On failure the `qrc` source is printed, naming which cue's resource is missing.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(source));
            const QByteArray bytes = file.readAll();
            // In a WAV file, bytes 0–3 hold "RIFF", bytes 4–7 hold a size, and bytes 8–15 hold
            // "WAVE" followed by the "fmt " chunk tag. That is why the second check starts at
            // offset 8 and takes 8 bytes.
            QVERIFY(bytes.startsWith("RIFF"));
            QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
            // Each cue must be a real sound but short: more than 1000 bytes and under 64 KiB.
            QVERIFY2(bytes.size() > 1000 && bytes.size() < 64 * 1024, qPrintable(source));

            QSoundEffect effect;
            effect.setSource(QUrl(source));
            // Loading is asynchronous, so `QTRY_VERIFY2` spins the event loop until the status
            // leaves Loading and Null. Only then can Ready be told apart from Error.
            QTRY_VERIFY2(effect.status() != QSoundEffect::Loading &&
                             effect.status() != QSoundEffect::Null,
                         qPrintable(source));
            QCOMPARE(effect.status(), QSoundEffect::Ready);
        }
        // OneToGo and ClaimSent must come from different resources, not one shared file.
        QVERIFY(SoundPlayer::sourceOf(Sound::OneToGo) != SoundPlayer::sourceOf(Sound::ClaimSent));
    }
};

// `QTEST_MAIN` supplies `main()`. The `.moc` include is needed because a `Q_OBJECT` class is
// declared in this `.cpp` file.
QTEST_MAIN(SoundsWindowTest)
#include "test_sounds_window.moc"
