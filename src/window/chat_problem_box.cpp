// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_problem_box.h"

#include "core/app_title.h"
#include "core/clock.h"

#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <utility>

QString messageBoxText(QString text) {
    return text.replace(u'\r', u'\n');
}

ChatProblemBox::ChatProblemBox(QWidget* parent, Clock& clock, std::function<void()> beforeOpening,
                               std::function<void(bool)> boxOpened)
    : parent_(parent), clock_(clock), beforeOpening_(std::move(beforeOpening)),
      boxOpened_(std::move(boxOpened)) {}

void ChatProblemBox::tell(const QString& description, const QString& text) {
    const qint64 now = clock_.steadyMs();
    std::erase_if(recent_, [now](const auto& problem) { return now - problem.second > kRepeatMs; });
    const bool repeated = recent_.contains(description);
    if (!repeated && recent_.size() >= kMaxRecent) {
        recent_.erase(
            std::min_element(recent_.begin(), recent_.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; }));
    }
    recent_[description] = now;
    if (box_) {
        // Laid out once for a burst of problems, with the last.
        const bool due = !dueText_.isNull();
        dueText_ = text;
        if (!due) {
            QTimer::singleShot(0, box_, [this] {
                box_->setText(messageBoxText(std::exchange(dueText_, QString())));
            });
        }
        return;
    }
    if (repeated) {
        return;
    }
    beforeOpening_();
    dueText_.clear(); // an update due for a box closed meanwhile is void
    // Shown, not run in an event loop of its own, so that a later problem can change its text.
    // It holds the game's timers as every message box does.
    box_ = new QMessageBox(QMessageBox::NoIcon, kAppTitle, messageBoxText(text), QMessageBox::Ok,
                           parent_);
    box_->setObjectName(QStringLiteral("chatProblemBox"));
    box_->setAttribute(Qt::WA_DeleteOnClose);
    box_->setWindowModality(Qt::ApplicationModal);
    boxOpened_(true);
    QObject::connect(box_, &QMessageBox::finished, parent_, [this] { boxOpened_(false); });
    box_->show();
}
