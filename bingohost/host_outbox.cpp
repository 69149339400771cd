// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_outbox.h"

#include "host/host_engine.h"

#include <QStringList>
#include <algorithm>

namespace {

qsizetype utf8Size(const QString& text) {
    return text.toUtf8().size();
}

// Takes texts from the front for as long as they fit one message together; always the first.
QString joinedFront(QStringList& texts) {
    QString joined = texts.takeFirst();
    qsizetype bytes = utf8Size(joined);
    while (!texts.isEmpty()) {
        const qsizetype more = 1 + utf8Size(texts.first());
        if (bytes + more > HostOutbox::kMaxTextBytes) {
            break;
        }
        joined += u' ' + texts.takeFirst();
        bytes += more;
    }
    return joined;
}

} // namespace

void HostOutbox::addGameLine(const QString& text) {
    gameLines_.push_back(text);
}

bool HostOutbox::addChannelAnswer(const QString& text) {
    // An answer already waiting tells nobody anything new when said again ("!scores" asked by
    // several).
    if (channelAnswers_.contains(text)) {
        return true;
    }
    if (channelAnswers_.size() >= kMaxChannelAnswers) {
        ++dropped_;
        return false;
    }
    channelAnswers_.push_back(text);
    return true;
}

bool HostOutbox::makeRoomFor(const QString& player) {
    const auto waiting = answers_.constFind(player);
    if (waiting == answers_.cend()) {
        if (int(playerTurns_.size()) >= kMaxPlayersWaiting) {
            ++dropped_;
            return false;
        }
        playerTurns_.push_back(player);
        answers_.insert(player, {});
        return true;
    }
    if (waiting->size() >= kMaxAnswersPerPlayer) {
        ++dropped_;
        return false;
    }
    return true;
}

bool HostOutbox::addPrivateAnswer(const QString& player, const QString& text) {
    if (!makeRoomFor(player)) {
        return false;
    }
    Answer answer;
    answer.text = text;
    answers_[player].append(answer);
    return true;
}

bool HostOutbox::addCardRegistered(const QString& player, const CardRegistered& registration,
                                   const QString& text) {
    const auto waiting = answers_.find(player);
    if (waiting != answers_.end()) {
        for (Answer& answer : *waiting) {
            if (answer.isRegistration && answer.game == registration.game) {
                answer.cards.push_back(registration.card);
                answer.gameUnderWay = registration.gameUnderWay;
                return true;
            }
        }
    }
    if (!makeRoomFor(player)) {
        return false;
    }
    answers_[player].append(
        Answer{text, true, registration.game, {registration.card}, registration.gameUnderWay});
    return true;
}

void HostOutbox::renamePlayer(const QString& oldNick, const QString& newNick) {
    if (oldNick == newNick || !answers_.contains(oldNick)) {
        return;
    }
    // Whatever waits for the new nick was for whoever held it before and has left it.
    if (const auto stale = answers_.constFind(newNick); stale != answers_.cend()) {
        dropped_ += int(stale->size());
        answers_.erase(stale);
        std::erase(playerTurns_, newNick);
    }
    answers_.insert(newNick, answers_.take(oldNick));
    std::replace(playerTurns_.begin(), playerTurns_.end(), oldNick, newNick);
}

void HostOutbox::dropAnswers() {
    dropped_ += int(channelAnswers_.size());
    channelAnswers_.clear();
    for (const QList<Answer>& answers : std::as_const(answers_)) {
        dropped_ += int(answers.size());
    }
    answers_.clear();
    playerTurns_.clear();
}

bool HostOutbox::isEmpty() const {
    return gameLines_.empty() && channelAnswers_.isEmpty() && playerTurns_.empty();
}

std::optional<HostOutbox::Message> HostOutbox::takeNext() {
    if (!gameLines_.empty()) {
        Message message{QString(), gameLines_.front()};
        gameLines_.pop_front();
        return message;
    }
    if (!channelAnswers_.isEmpty()) {
        return Message{QString(), joinedFront(channelAnswers_)};
    }
    if (!playerTurns_.empty()) {
        const QString player = playerTurns_.front();
        playerTurns_.pop_front();
        return takeAnswersOf(player);
    }
    return std::nullopt;
}

HostOutbox::Message HostOutbox::takeAnswersOf(const QString& player) {
    QList<Answer>& answers = answers_[player];
    QStringList texts;
    for (const Answer& answer : std::as_const(answers)) {
        texts << textOf(player, answer);
    }
    const qsizetype before = texts.size();
    const QString text = joinedFront(texts);
    answers.remove(0, before - texts.size());
    if (answers.isEmpty()) {
        answers_.remove(player);
    } else {
        playerTurns_.push_back(player);
    }
    return Message{player, text};
}

QString HostOutbox::textOf(const QString& player, const Answer& answer) {
    if (!answer.isRegistration || answer.cards.size() == 1) {
        return answer.text;
    }
    return QString::fromStdString(HostEngine::cardsRegisteredText(
        player.toStdString(), answer.cards, answer.game, answer.gameUnderWay));
}
