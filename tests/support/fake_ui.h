// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/user_interface.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class FakeClock;

struct ShownMessage {
    QString text;
    QString title;
};

// Records what the core shows, answers Yes/No as told, and lets time pass in waits: every
// pumpEvents moves the fake clock on and runs the next scripted action, nested, as a player's
// click during a real wait would run.
class FakeUi final : public UserInterface {
public:
    explicit FakeUi(FakeClock& clock, QStringList* log = nullptr) : clock_(clock), log_(log) {}

    void showMessage(const QString& text, const QString& title) override;
    void showNotice(const QString& text) override;
    bool askYesNo(const QString& text, const QString& title) override;
    void focusHostBox() override;
    void pumpEvents(int maxMs) override;
    void dropInputGivenUntilNow() override { ++inputDropCount; }
    void hideWindow() override;
    void endProcess() override;

    // Runs at the next wait (in order, one per wake-up of a wait).
    void duringNextWait(std::function<void()> action) { actions_.push_back(std::move(action)); }
    // Runs at every wake-up of a wait, after the scripted ones; useful to react to state.
    std::function<void()> onEveryWait;
    // Runs when a message box is shown, as if the player did something before closing it.
    std::function<void(const QString& text)> onMessage;

    std::vector<ShownMessage> messages;
    QStringList notices;
    std::deque<bool> yesNoAnswers; // answers in order; No when empty
    std::vector<ShownMessage> questions;
    int focusHostBoxCount = 0;
    int pumpCount = 0;
    int inputDropCount = 0;
    qint64 pumpedMs = 0;
    bool hidden = false;
    bool ended = false;

private:
    void note(const QString& what);

    FakeClock& clock_;
    QStringList* log_;
    std::deque<std::function<void()>> actions_;
};
