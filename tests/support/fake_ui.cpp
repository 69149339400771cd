// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_ui.h"

#include "fake_clock.h"

void FakeUi::note(const QString& what) {
    if (log_) {
        log_->append(what);
    }
}

void FakeUi::showMessage(const QString& text, const QString& title) {
    messages.push_back({text, title});
    note(QStringLiteral("message: ") + text);
    if (onMessage) {
        onMessage(text);
    }
}

void FakeUi::showNotice(const QString& text) {
    notices.append(text);
    note(QStringLiteral("notice: ") + text);
}

bool FakeUi::askYesNo(const QString& text, const QString& title) {
    questions.push_back({text, title});
    note(QStringLiteral("question: ") + text);
    if (yesNoAnswers.empty()) {
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void FakeUi::focusHostBox() {
    ++focusHostBoxCount;
}

void FakeUi::pumpEvents(int maxMs) {
    ++pumpCount;
    pumpedMs += maxMs;
    clock_.advanceMs(maxMs);
    if (!actions_.empty()) {
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action();
    } else if (onEveryWait) {
        onEveryWait();
    }
}

void FakeUi::hideWindow() {
    hidden = true;
    note(QStringLiteral("hide"));
}

void FakeUi::endProcess() {
    ended = true;
    note(QStringLiteral("end process"));
}
