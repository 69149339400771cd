// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chat.h"

#include <memory>
#include <vector>

// The chat the game uses, which another can replace while the program runs: the one in use is
// closed as at the program's end and the new one opened as at its start, if the game had opened
// the chat. The chat in use fetches into this one's text, so the game keeps reading one text,
// which the new chat's first fetch replaces.
class SwitchableChat final : public Chat {
public:
    explicit SwitchableChat(std::unique_ptr<Chat> chat);
    ~SwitchableChat() override;

    void switchTo(std::unique_ptr<Chat> chat);
    Chat* current() const { return current_.get(); }

    void open() override;
    void close() override;
    void fetchText() override;
    SendResult send(const QString& target, const QString& message) override;

private:
    void follow(Chat& chat);

    std::unique_ptr<Chat> current_;
    std::vector<std::unique_ptr<Chat>> closed_;
    bool opened_ = false;
};
