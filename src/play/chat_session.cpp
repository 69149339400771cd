// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_session.h"

#include "core/app_title.h"
#include "core/text.h"
#include "core/user_interface.h"
#include "rules/wire_forms.h"

#include <QStringList>
#include <map>

// Shown by Calls after a click whose claim the chat did not take.
const QString ChatSession::kSendFailedMessage =
    QStringLiteral("Your message did not reach the host: the chat stayed busy.\r"
                   "Please try again in a moment.");
// Shown by Calls when a claim has no host to go to.
const QString ChatSession::kNoHostMessage =
    QStringLiteral("No host is known, so nothing was sent.\r"
                   "Click Host to find the host in the chat, or type the host's name in the box "
                   "below it.");
const QString ChatSession::kNoBridgeMessage =
    QStringLiteral("The chat bridge (wadapi) could not be loaded.\r"
                   "Auto mark, registration and BINGO or JACKPOT calls cannot reach the chat.\r"
                   "The cards can still be marked by hand.");

// Calls shows this only for a player's click, not for an automatic claim.
void ChatSession::tellNoChat() {
    ui_.showMessage(kNoBridgeMessage, kAppTitle);
}

void ChatSession::open() {
    // Without a bridge, nothing is opened and no handler is set. The handler is installed before
    // opening, so reports that arrive after opening already have it.
    if (chat_) {
        chat_->setUndeliveredHandler([this](const Chat::Undelivered& undelivered) {
            ui_.showMessage(undeliveredText(undelivered), kAppTitle);
        });
        chat_->open();
    }
}

QString ChatSession::undeliveredText(const Chat::Undelivered& undelivered) {
    enum class Kind { BingoClaim, JackpotClaim, Registration, Other };
    // Undelivered messages are counted by kind. The map keeps the kinds in the enum's order, so
    // claims come first and other messages last.
    std::map<Kind, int> counts;
    for (const QString& message : undelivered.messages) {
        // Spaces are trimmed before matching. Claims must equal their wire form, while
        // registrations only need to start with its prefix.
        const std::string text = trimSpaces(message).toString().toStdString();
        ++counts[text == kBingoClaim                     ? Kind::BingoClaim
                 : text == kJackpotClaim                 ? Kind::JackpotClaim
                 : text.starts_with(kRegistrationPrefix) ? Kind::Registration
                                                         : Kind::Other];
    }
    QStringList parts;
    for (const auto& [kind, count] : counts) {
        switch (kind) {
        case Kind::BingoClaim:
            // Claims are named once whatever their count; only registrations and other messages
            // show a number.
            parts << QStringLiteral("BINGO claim");
            break;
        case Kind::JackpotClaim:
            parts << QStringLiteral("JACKPOT claim");
            break;
        case Kind::Registration:
            parts << (count == 1 ? QStringLiteral("card registration")
                                 : QStringLiteral("%1 card registrations").arg(count));
            break;
        case Kind::Other:
            parts << (count == 1 ? QStringLiteral("message")
                                 : QStringLiteral("%1 messages").arg(count));
            break;
        }
    }
    // An empty list still reports a "message", so the sentence never lacks a subject.
    if (parts.isEmpty()) {
        parts << QStringLiteral("message");
    }
    const QString last = parts.takeLast();
    // One part stands alone, and three read "A, B and C". Example: one BINGO claim and two
    // registrations give "Your BINGO claim and 2 card registrations did not reach the host …".
    const QString what =
        parts.isEmpty() ? last : parts.join(u", ") + QStringLiteral(" and ") + last;
    return QStringLiteral("Your %1 did not reach the host %2: %3.")
        .arg(what, undelivered.target, undelivered.why);
}

void ChatSession::close() {
    if (chat_) {
        chat_->close();
    }
}

bool ChatSession::sendToHost(const QString& target, const QString& message) {
    // Without a bridge, nothing is sent and lastResult_ keeps its earlier value.
    if (!chat_) {
        return false;
    }
    const Chat::SendResult result = chat_->send(target, message);
    // Kept for whyNotSent, which explains the latest failure to the player.
    lastResult_ = result;
    ui_.dropInputGivenUntilNow();
    // Only a busy chat, or one the player is not in, gives the message back to be tried later. A
    // message the chat refused outright is gone like a delivered one, as the bridge library never
    // tells the two apart.
    return result != Chat::SendResult::Busy && result != Chat::SendResult::NotInChat;
}

QString ChatSession::whyNotSent() const {
    // Only NotInChat has its own wording; every other result reads as a busy chat.
    return lastResult_ == Chat::SendResult::NotInChat ? QStringLiteral("you are not in the chat")
                                                      : QStringLiteral("the chat stayed busy");
}
