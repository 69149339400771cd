// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/library_chat.h"
#include "core/random_source.h"
#include "fake_bridge.h"
#include "fake_clock.h"
#include "fake_sounds.h"
#include "play/captions.h"
#include "storage/preferences.h"
#include "support/painted_cell.h"
#include "window/card_window.h"
#include "window/qt_colour.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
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

    // Time passes on the fake clock: the game's timers that fall due wake, and the window draws
    // what they changed.
    void passTime(qint64 ms) { clock_.advanceMs(ms); }
    // Lets time pass until no timer of the game runs: the flash, a preview and a new game's
    // pause are over. Not while auto mark runs, which never ends.
    void finishPauses() {
        while (clock_.advanceToNextTimer()) {
        }
    }

    void showMessage(const QString& text, const QString& title) override {
        messages << text;
        titles << title;
        if (onMessage) {
            onMessage(text);
        }
    }
    void showNotice(const QString& text, const NoticeAction& action = {}) override {
        notices << text;
        if (!action.caption.isEmpty()) {
            noticeAction = action;
        }
    }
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
    // The boxes that tell the chat connection's problems, standing now: real ones, which the
    // window shows without waiting for them.
    QList<QMessageBox*> problemBoxes() const {
        QList<QMessageBox*> shown;
        for (QMessageBox* box : findChildren<QMessageBox*>(QStringLiteral("chatProblemBox"))) {
            if (box->isVisible()) {
                shown << box;
            }
        }
        return shown;
    }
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
    // The button of the last notice that offered one.
    NoticeAction noticeAction;
    QStringList questions;
    std::deque<bool> yesNoAnswers;
    std::function<void(const QString&)> onMessage;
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

// Ticks the first cards, registers them, and asks for automatic bingo claims in a one line game.
inline void registerForOneLine(TestWindow& w, int cards) {
    for (int c = 1; c <= cards; ++c) {
        QTest::mouseClick(w.checkBoxWidget(c), Qt::LeftButton);
    }
    QTest::mouseClick(w.registerButton(), Qt::LeftButton);
    w.finishPauses();
    w.menuAction(QStringLiteral("bingoAutoCall"))->trigger();
    w.bingoGameBox()->lineEdit()->selectAll();
    QTest::keyClicks(w.bingoGameBox()->lineEdit(), QStringLiteral("1 line"));
}

// Starts auto mark with its button, lets time pass a tenth of a second at a time, and stops it
// with the button at the first step at which done() holds; at the other steps eachWake() runs
// (the host's moves, say). Returns once the cycle has ended.
inline void runAutoMarkUntil(TestWindow& w, const std::function<bool()>& done,
                             const std::function<void()>& eachWake = {}) {
    QTest::mouseClick(w.autoMarkButton(), Qt::LeftButton);
    while (w.game().state().autoMark != AutoMarkState::Stopped) {
        if (done()) {
            if (w.game().state().autoMarkRunning()) {
                QTest::mouseClick(w.autoMarkButton(), Qt::LeftButton);
            }
        } else if (eachWake) {
            eachWake();
        }
        w.passTime(100);
    }
}

// One pass of auto mark, started and stopped with the button as a player would.
inline void runOnePass(TestWindow& w) {
    runAutoMarkUntil(w, [] { return true; });
}

// A started window with its fakes.
struct WindowFixture {
    explicit WindowFixture(bool withBridge = true)
        : window(parts, withBridge ? &parts.bridge : nullptr) {
        window.start();
    }
    TestWindow::Parts parts;
    TestWindow window;
    GameState& state() { return window.game().state(); }
    Board& board() { return window.game().state().board; }
    Settings& settings() { return window.game().settings(); }
    ChatState& chat() { return window.game().chat(); }
};
