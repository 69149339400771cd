// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_chat.h"

namespace {

// The QUIT text used both by close() and by the destructor, so the server hears the same parting
// words either way.
const QString kQuitMessage = QStringLiteral("bingocard closed");

} // namespace

IrcChat::IrcChat(const IrcSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    // Every message the connection reports, our own lines included, is added to the transcript
    // that fetchText() copies into the chat text.
    connect(&connection_, &IrcConnection::chatMessage, this,
            [this](const IrcChatMessage& message) { transcript_.add(message); });
    // Each batch that HostDelivery gives up on reaches reportUndelivered as one report with its
    // target, reason and texts.
    connect(&delivery_, &HostDelivery::notDelivered, this,
            [this](const QString& target, const QString& why, const QStringList& messages) {
                reportUndelivered({target, why, messages});
            });
}

IrcChat::~IrcChat() {
    connection_.close(kQuitMessage);
}

void IrcChat::open() {
    connection_.open(settings_);
}

void IrcChat::close() {
    connection_.close(kQuitMessage);
}

void IrcChat::fetchText() {
    // The whole chat text is replaced by the transcript each time, not appended to.
    text().replace(transcript_.text().constData());
}

Chat::SendResult IrcChat::send(const QString& target, const QString& message) {
    // Checked in this order: not joined gives NotInChat before the queue is looked at. A full
    // queue gives Busy, so delivery_ is only asked when the connection has room. Its refusal, such
    // as for a target that cannot be a nick, gives Failed.
    if (!connection_.isJoined()) {
        return SendResult::NotInChat;
    }
    if (connection_.queuedMessageCount() >= IrcConnection::kMaxQueuedMessages) {
        return SendResult::Busy;
    }
    return delivery_.send(target, message) ? SendResult::Sent : SendResult::Failed;
}

IrcConnection* switchToIrc(SwitchableChat& chat, const IrcSettings& settings) {
    auto irc = std::make_unique<IrcChat>(settings);
    // The pointer is taken before the move, since irc is empty afterwards; the connection then
    // lives as long as chat keeps this IrcChat.
    IrcConnection* connection = &irc->connection();
    chat.switchTo(std::move(irc));
    return connection;
}
