// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/user_interface.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

struct ShownMessage {
    QString text;
    QString title;
};

// Records what the core shows and answers Yes/No as told. While onMessage runs, a box is open.
class FakeUi final : public UserInterface {
public:
    explicit FakeUi(QStringList* log = nullptr) : log_(log) {}

    void showMessage(const QString& text, const QString& title) override;
    void showNotice(const QString& text, const NoticeAction& action = {}) override;
    bool askYesNo(const QString& text, const QString& title) override;
    void focusHostBox() override;
    void showChanges() override { ++changesShown; }
    bool boxOpen() const override { return boxesOpen_ > 0; }
    void dropInputGivenUntilNow() override { ++inputDropCount; }
    void hideWindow() override;
    void endProcess() override;

    // Runs when a message box is shown, as if the player did something before closing it.
    std::function<void(const QString& text)> onMessage;

    std::vector<ShownMessage> messages;
    QStringList notices;
    // The button of the last notice that offered one.
    NoticeAction noticeAction;
    std::deque<bool> yesNoAnswers; // answers in order; No when empty
    std::vector<ShownMessage> questions;
    int focusHostBoxCount = 0;
    int changesShown = 0;
    int inputDropCount = 0;
    bool hidden = false;
    bool ended = false;

private:
    void note(const QString& what);

    QStringList* log_;
    int boxesOpen_ = 0;
};
