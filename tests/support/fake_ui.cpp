// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_ui.h"

void FakeUi::note(const QString& what) {
    if (log_) {
        log_->append(what);
    }
}

// The message is recorded before onMessage runs; boxesOpen_ counts nested boxes, so boxOpen()
// stays true for the whole onMessage call, even when it shows another message.
void FakeUi::showMessage(const QString& text, const QString& title) {
    messages.push_back({text, title});
    note(QStringLiteral("message: ") + text);
    if (onMessage) {
        ++boxesOpen_;
        onMessage(text);
        --boxesOpen_;
    }
}

void FakeUi::showNotice(const QString& text, const NoticeAction& action) {
    notices.append(text);
    // A notice without a caption leaves the earlier action in place.
    if (!action.caption.isEmpty()) {
        noticeAction = action;
    }
    note(QStringLiteral("notice: ") + text);
}

bool FakeUi::askYesNo(const QString& text, const QString& title) {
    questions.push_back({text, title});
    note(QStringLiteral("question: ") + text);
    // Once the scripted answers run out, every further question gets No; each question is recorded
    // either way.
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

void FakeUi::hideWindow() {
    hidden = true;
    note(QStringLiteral("hide"));
}

void FakeUi::endProcess() {
    ended = true;
    note(QStringLiteral("end process"));
}
