// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_session.h"

#include "core/app_title.h"
#include "core/user_interface.h"

const QString ChatSession::kSendFailedMessage =
    QStringLiteral("Your message did not reach the host: the chat stayed busy.\r"
                   "Please try again in a moment.");
const QString ChatSession::kNoHostMessage =
    QStringLiteral("No host is known, so nothing was sent.\r"
                   "Click Host to find the host in the chat, or type the host's name in the box "
                   "below it.");
const QString ChatSession::kNoBridgeMessage =
    QStringLiteral("The chat bridge (wadapi) could not be loaded.\r"
                   "Auto mark, registration and BINGO or JACKPOT calls cannot reach the chat.\r"
                   "The cards can still be marked by hand.");

void ChatSession::tellNoChat() {
    ui_.showMessage(kNoBridgeMessage, kAppTitle);
}

void ChatSession::open() {
    if (chat_) {
        chat_->open();
    }
}

void ChatSession::close() {
    if (chat_) {
        chat_->close();
    }
}

bool ChatSession::sendToHost(const QString& target, const QString& message) {
    if (!chat_) {
        return false;
    }
    const Chat::SendResult result = chat_->send(target, message);
    ui_.dropInputGivenUntilNow();
    // Only a busy chat, or one the player is not in, gives the message back to be tried later. A
    // message the chat refused outright is gone like a delivered one, as the bridge library never
    // tells the two apart.
    return result != Chat::SendResult::Busy && result != Chat::SendResult::NotInChat;
}
