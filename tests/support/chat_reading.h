// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/chat_reader.h"
#include "core/chat_text.h"

#include <QByteArray>
#include <QString>
#include <array>

// What auto mark's first pass reads in a chat text, through the program's own reader: the text
// from the host's last new game on, and the numbers called in it. The text holds no NUL byte, as
// none reaches the program from a chat.
struct ChatReading {
    QByteArray cut;
    std::array<bool, 76> called{};
};

inline ChatReading readChat(const QByteArray& text, const QString& host) {
    ChatText chat;
    chat.replace(text.constData());
    ChatReader reader;
    const ChatReader::Reading reading = reader.read(chat, host);
    return {chat.cutText().toByteArray(), reading.called};
}
