#pragma once

#include "core/random_source.h"
#include "fake_bridge.h"
#include "fake_clock.h"
#include "fake_sounds.h"
#include "window/card_window.h"
#include "window/qt_colour.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>

// The real window, offscreen, with its message boxes answered here instead of on screen (a real
// modal box would wait forever), the process end recorded instead of done and the cues counted.
class TestWindow final : public CardWindow {
public:
    struct Parts {
        FakeBridge bridge;
        FakeClock clock;
        RandomSource random{4242};
        QTemporaryDir settingsDir;
        QTemporaryDir dataDir;
    };

    explicit TestWindow(Parts& parts, BridgeApi* bridge, QString bridgeProblem = QString())
        : CardWindow(bridge, parts.clock, parts.random, parts.settingsDir.path(),
                     parts.dataDir.path(), std::move(bridgeProblem)),
          clock_(parts.clock) {}

    // Real events run, but time passes on the fake clock, so waits end after their length in
    // wake-ups rather than in seconds.
    void pumpEvents(int maxMs) override {
        CardWindow::pumpEvents(0);
        clock_.advanceMs(maxMs);
        if (onWait) {
            onWait();
        }
    }

    void showMessage(const QString& text, const QString& title) override {
        messages << text;
        titles << title;
        if (onMessage) {
            onMessage(text);
        }
    }
    void showNotice(const QString& text) override { notices << text; }
    bool askYesNo(const QString& text, const QString&) override {
        questions << text;
        if (yesNoAnswers.empty()) {
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void endProcess() override { ended = true; }
    // Counted; played through the sound device too when realSounds is set.
    void play(Sound sound) override {
        sounds.play(sound);
        if (realSounds) {
            CardWindow::play(sound);
        }
    }

    QStringList messages;
    QStringList titles;
    QStringList notices;
    QStringList questions;
    std::deque<bool> yesNoAnswers;
    std::function<void(const QString&)> onMessage;
    // Runs at every wake-up of a wait, nested, as a player's action during a real wait would.
    std::function<void()> onWait;
    bool ended = false;
    FakeSounds sounds;
    bool realSounds = false;

private:
    FakeClock& clock_;
};

// The background a board label or the window shows.
inline QColor background(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// A started window with its fakes.
struct WindowFixture {
    explicit WindowFixture(bool withBridge = true)
        : window(parts, withBridge ? &parts.bridge : nullptr) {
        window.start();
    }
    TestWindow::Parts parts;
    TestWindow window;
    Model& model() { return window.game().model(); }
};
