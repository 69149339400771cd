// SPDX-License-Identifier: GPL-3.0-or-later
#include "switchable_chat.h"

#include <QObject>
#include <utility>

SwitchableChat::SwitchableChat(std::unique_ptr<Chat> chat) : current_(std::move(chat)) {
    follow(*current_);
}

SwitchableChat::~SwitchableChat() = default;

void SwitchableChat::switchTo(std::unique_ptr<Chat> chat) {
    if (opened_) {
        current_->close();
    }
    current_->fetchInto(nullptr);
    current_->setUndeliveredHandler({});
    if (auto* object = dynamic_cast<QObject*>(current_.get())) {
        // Not from inside a signal of its own that may have led here.
        object->deleteLater();
        static_cast<void>(current_.release());
    } else {
        // A bridge library keeps what it was given until the program ends.
        closed_.push_back(std::move(current_));
    }
    current_ = std::move(chat);
    follow(*current_);
    if (opened_) {
        current_->open();
    }
}

void SwitchableChat::follow(Chat& chat) {
    chat.fetchInto(&text());
    chat.setUndeliveredHandler(
        [this](const Undelivered& undelivered) { reportUndelivered(undelivered); });
}

void SwitchableChat::open() {
    opened_ = true;
    current_->open();
}

void SwitchableChat::close() {
    opened_ = false;
    current_->close();
}

void SwitchableChat::fetchText() {
    current_->fetchText();
}

Chat::SendResult SwitchableChat::send(const QString& target, const QString& message) {
    return current_->send(target, message);
}
