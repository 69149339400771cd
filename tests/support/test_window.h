// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/library_chat.h"
#include "core/random_source.h"
#include "fake_bridge.h"
#include "fake_clock.h"
#include "fake_sounds.h"
#include "storage/preferences.h"
#include "window/card_window.h"
#include "window/qt_colour.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

// The chat a test window reaches its bridge through, made before the window that uses it and
// ended after it.
struct TestWindowChat {
    std::unique_ptr<LibraryChat> libraryChat;
};

// The real window, offscreen, with its message boxes answered here instead of on screen (a real
// modal box would wait forever), the process end recorded instead of done and the cues counted.
class TestWindow final : private TestWindowChat, public CardWindow {
public:
    struct Parts {
        FakeBridge bridge;
        FakeClock clock;
        RandomSource random{4242};
        QTemporaryDir settingsDir;
        QTemporaryDir dataDir;

        QString preferencesPath() const {
            return QDir(settingsDir.path()).filePath(kPreferencesFileName);
        }
    };

    // The chat through a bridge library, as the program has it; none when bridge is null.
    TestWindow(Parts& parts, BridgeApi* bridge, QString bridgeProblem = QString())
        : TestWindowChat{bridge ? std::make_unique<LibraryChat>(*bridge, parts.clock) : nullptr},
          CardWindow(libraryChat.get(), parts.clock, parts.random, parts.settingsDir.path(),
                     parts.dataDir.path(), std::move(bridgeProblem)),
          clock_(parts.clock) {}
    // Any other chat, which outlives the window.
    TestWindow(Parts& parts, Chat* chat)
        : CardWindow(chat, parts.clock, parts.random, parts.settingsDir.path(),
                     parts.dataDir.path()),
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

// Clicks a card's tick box on the box itself, left of its caption.
inline void clickCheckBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// One pass of auto mark, started and stopped with the button as a player would.
inline void runOnePass(TestWindow& w) {
    w.onWait = [&w] {
        if (w.game().model().autoMarkRunning()) {
            QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
        }
    };
    QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
    w.onWait = nullptr;
}

// Ticks the first cards, registers them, and asks for automatic bingo claims in a one line game.
inline void registerForOneLine(TestWindow& w, int cards) {
    for (int c = 1; c <= cards; ++c) {
        QTest::mouseClick(w.checkBoxWidget(c), Qt::LeftButton);
    }
    QTest::mouseClick(w.registerButton, Qt::LeftButton);
    w.menuAction(QStringLiteral("bingoAutoCall"))->trigger();
    w.bingoGameBox->lineEdit()->selectAll();
    QTest::keyClicks(w.bingoGameBox->lineEdit(), QStringLiteral("1 line"));
}

// Starts auto mark with its button and stops it with the button at the first wake-up of a pause
// at which done() holds; at the other wake-ups eachWake() runs (the host's moves, say). Returns
// once the cycle has ended.
inline void runAutoMarkUntil(TestWindow& w, const std::function<bool()>& done,
                             const std::function<void()>& eachWake = {}) {
    w.onWait = [&] {
        if (done()) {
            if (w.game().model().autoMarkRunning()) {
                QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
            }
        } else if (eachWake) {
            eachWake();
        }
    };
    QTest::mouseClick(w.autoMarkButton, Qt::LeftButton);
    w.onWait = nullptr;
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
