// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_outbox.h"

#include <algorithm>
#include <tuple>

namespace {

// Who the answers said in the channel for everyone belong to: no nick starts with "#".
const QString kScoresOwner = QStringLiteral("#scores");
const QString kWelcomeOwner = QStringLiteral("#welcome");

qsizetype utf8Size(const QString& text) {
    return text.toUtf8().size();
}

} // namespace

// A line that could go next, and how much it is due.
struct HostOutbox::Candidate {
    enum class Form { Alone, Private, Merged };
    // When the player waiting longest for it was last answered (kNever first), how many players
    // it answers, and its oldest answer: lower goes first, and more players first.
    struct Due {
        qint64 answeredAt = kNever;
        int players = 0;
        quint64 order = 0;
        bool operator<(const Due& other) const {
            return std::tuple(answeredAt, -players, order) <
                   std::tuple(other.answeredAt, -other.players, other.order);
        }
    };
    Form form = Form::Alone;
    Due due;
    QString player; // Alone and Private: whose answer; Merged: the only player, if alone
    Answer answer;  // Alone: the answer; Merged: the kind of line, or the answer if alone
    // Merged: the players it answers, in turn, with their answers' places and what it says.
    QList<std::pair<QString, quint64>> members;
    QStringList entries;
};

HostOutbox::HostOutbox(qint64 intervalMs) : intervalMs_(std::max<qint64>(0, intervalMs)) {}

void HostOutbox::addGameLine(const QString& text) {
    gameLines_.push_back(text);
}

bool HostOutbox::addPrivateAnswer(const QString& player, const QString& text) {
    Answer answer;
    answer.text = text;
    return add(player, answer);
}

bool HostOutbox::addCardRegistered(const QString& player, const CardRegistered& registration,
                                   qint64 now) {
    Answer answer;
    answer.kind = Kind::Registered;
    answer.game = registration.game;
    answer.cards = registration.card;
    answer.gameUnderWay = registration.gameUnderWay;
    answer.readyAt = now + kRegistrationSettleMs;
    return add(player, answer);
}

bool HostOutbox::addClaimAnswer(const QString& player, const ClaimAnswer& claim,
                                const QString& text) {
    Answer answer;
    switch (claim.kind) {
    case ClaimAnswer::Kind::BingoNotGood:
        answer.kind = Kind::BingoNotGood;
        break;
    case ClaimAnswer::Kind::JackpotNotGood:
        answer.kind = Kind::JackpotNotGood;
        break;
    case ClaimAnswer::Kind::JackpotAlreadyWon:
        answer.kind = Kind::JackpotAlreadyWon;
        break;
    case ClaimAnswer::Kind::JackpotGood:
        // Once a game, and news for everyone: it goes as the game's own lines do.
        addGameLine(text);
        return true;
    case ClaimAnswer::Kind::GameOver:
        answer.kind = Kind::GameOver;
        break;
    }
    answer.text = text;
    answer.game = claim.game;
    answer.jackpot = QString::fromStdString(claim.jackpot);
    return add(player, answer);
}

bool HostOutbox::addScores(const QString& text) {
    Answer answer;
    answer.kind = Kind::Scores;
    answer.text = text;
    return add(kScoresOwner, answer);
}

bool HostOutbox::addWelcome(const QString& text) {
    Answer answer;
    answer.kind = Kind::Welcome;
    answer.text = text;
    return add(kWelcomeOwner, answer);
}

bool HostOutbox::add(const QString& name, Answer answer) {
    auto waiting = waiting_.find(name);
    if (waiting != waiting_.end()) {
        // The same question asked again is answered once; a later count of cards or a later
        // scores replaces the one waiting.
        for (Answer& earlier : *waiting) {
            if (earlier.kind != answer.kind) {
                continue;
            }
            switch (answer.kind) {
            case Kind::Private:
                if (earlier.text == answer.text) {
                    return true;
                }
                break;
            case Kind::Registered:
                if (earlier.game == answer.game) {
                    earlier.cards = std::max(earlier.cards, answer.cards);
                    earlier.gameUnderWay = answer.gameUnderWay;
                    earlier.readyAt = std::max(earlier.readyAt, answer.readyAt);
                    return true;
                }
                break;
            case Kind::BingoNotGood:
            case Kind::JackpotNotGood:
            case Kind::JackpotAlreadyWon:
            case Kind::GameOver:
                if (earlier.game == answer.game) {
                    return true;
                }
                break;
            case Kind::Scores:
            case Kind::Welcome:
                earlier.text = answer.text;
                return true;
            }
        }
        if (waiting->size() >= kMaxAnswersPerPlayer) {
            ++dropped_;
            return false;
        }
    } else {
        if (waiting_.size() >= kMaxPlayersWaiting) {
            ++dropped_;
            return false;
        }
        waiting = waiting_.insert(name, {});
    }
    answer.order = nextOrder_++;
    waiting->append(answer);
    ++answerCount_;
    return true;
}

// Players are remembered after their answer only for their turn. When too many are, those whose
// turn has come go first, losing nothing but a doubled interval; then the others.
void HostOutbox::rememberAnswered(const QString& player, qint64 now) {
    if (turns_.size() >= kMaxPlayersRemembered && !turns_.contains(player)) {
        turns_.removeIf([&](const auto& entry) { return nextTurn(entry.key()) <= now; });
        if (turns_.size() >= kMaxPlayersRemembered) {
            turns_.removeIf([&](const auto& entry) { return !waiting_.contains(entry.key()); });
        }
        if (turns_.size() >= kMaxPlayersRemembered) {
            turns_.clear();
        }
    }
    Turn& turn = turns_[player];
    // Answered again as soon as the turn came: the next one comes later. A turn that passed
    // unused brings the interval back.
    const bool again = turn.answeredAt != kNever && now < nextTurn(player) + intervalMs_;
    turn.doubled = again ? std::min(turn.doubled + 1, kMaxTurnsDoubled) : 0;
    turn.answeredAt = now;
}

qint64 HostOutbox::nextTurn(const QString& player) const {
    const auto turn = turns_.constFind(player);
    if (turn == turns_.cend() || turn->answeredAt == kNever) {
        return kNever;
    }
    return turn->answeredAt + (intervalMs_ << turn->doubled);
}

bool HostOutbox::mayAnswer(const QString& player, qint64 now) const {
    return nextTurn(player) <= now;
}

qint64 HostOutbox::readyAt(const QString& player, const Answer& answer, qint64 now) const {
    return std::max({now, nextTurn(player), answer.readyAt});
}

bool HostOutbox::sharesLines(Kind kind) {
    switch (kind) {
    case Kind::Registered:
    case Kind::BingoNotGood:
    case Kind::JackpotNotGood:
    case Kind::JackpotAlreadyWon:
    case Kind::GameOver:
        return true;
    case Kind::Private:
    case Kind::Scores:
    case Kind::Welcome:
        break;
    }
    return false;
}

bool HostOutbox::sameLine(const Answer& a, const Answer& b) {
    return a.kind == b.kind && a.game == b.game && a.gameUnderWay == b.gameUnderWay &&
           a.jackpot == b.jackpot;
}

QString HostOutbox::entryOf(const QString& player, const Answer& answer) {
    return answer.kind == Kind::Registered ? player + u' ' + QString::number(answer.cards) : player;
}

// "Registered for game 3: Ann 4, Bea 8." Every kind reads "what: who, who." so that a card
// showing its player's answer can keep the player's own part of a long line.
QString HostOutbox::mergedText(const Answer& kind, const QStringList& entries) {
    QString head;
    switch (kind.kind) {
    case Kind::Registered:
        head = kind.gameUnderWay ? QStringLiteral("Registered for game %1 (game %2 is under way)")
                                       .arg(kind.game)
                                       .arg(kind.game - 1)
                                 : QStringLiteral("Registered for game %1").arg(kind.game);
        break;
    case Kind::BingoNotGood:
        head = QStringLiteral("Sorry, that BINGO is not good, no card has a complete line yet");
        break;
    case Kind::JackpotNotGood:
        head = QStringLiteral("Sorry, that JACKPOT is not good, no card shows %1 yet")
                   .arg(kind.jackpot);
        break;
    case Kind::JackpotAlreadyWon:
        head = QStringLiteral("Sorry, the jackpot of game %1 is already won").arg(kind.game);
        break;
    case Kind::GameOver:
        head = QStringLiteral("Sorry, game %1 is over").arg(kind.game);
        break;
    case Kind::Private:
    case Kind::Scores:
    case Kind::Welcome:
        break;
    }
    return head + QStringLiteral(": ") + entries.join(QStringLiteral(", ")) + u'.';
}

bool HostOutbox::hasAnswerReady(qint64 now) const {
    const std::optional<qint64> next = nextAnswerReadyAt(now);
    return next && *next <= now;
}

std::optional<qint64> HostOutbox::nextAnswerReadyAt(qint64 now) const {
    std::optional<qint64> next;
    for (auto waiting = waiting_.cbegin(); waiting != waiting_.cend(); ++waiting) {
        for (const Answer& answer : *waiting) {
            const qint64 at = readyAt(waiting.key(), answer, now);
            next = next ? std::min(*next, at) : at;
        }
    }
    return next;
}

std::optional<HostOutbox::Message> HostOutbox::takeNext(qint64 now, const TextRoom& room) {
    std::optional<Message> message = takeGameLine();
    return message ? message : takeAnswer(now, room);
}

std::optional<HostOutbox::Message> HostOutbox::takeGameLine() {
    if (gameLines_.empty()) {
        return std::nullopt;
    }
    Message message{QString(), gameLines_.front()};
    gameLines_.pop_front();
    return message;
}

std::optional<HostOutbox::Message> HostOutbox::takeAnswer(qint64 now, const TextRoom& room) {
    if (answerCount_ == 0) {
        return std::nullopt;
    }
    const TextRoom roomFor =
        room ? room : TextRoom([](const QString&) { return qsizetype(kSafeTextBytes); });

    // The line due most among those that go alone (a player's private answers, the scores, the
    // welcome), and the players who may be answered in each kind of shared line.
    std::optional<Candidate::Due> bestAlone;
    const QString* alonePlayer = nullptr;
    const Answer* aloneAnswer = nullptr;
    struct Member {
        const QString* player;
        qint64 answeredAt;
        const Answer* answer;
    };
    QList<std::pair<const Answer*, QList<Member>>> groups;
    for (auto waiting = waiting_.cbegin(); waiting != waiting_.cend(); ++waiting) {
        const QString& player = waiting.key();
        const qint64 at = answeredAt(player);
        const bool may = mayAnswer(player, now);
        bool privateSeen = false;
        for (const Answer& answer : *waiting) {
            if (!may || answer.readyAt > now || (answer.kind == Kind::Private && privateSeen)) {
                continue;
            }
            if (sharesLines(answer.kind)) {
                auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
                    return sameLine(*g.first, answer);
                });
                if (group == groups.end()) {
                    groups.append(std::pair(&answer, QList<Member>()));
                    group = std::prev(groups.end());
                }
                group->second.append({&player, at, &answer});
                continue;
            }
            privateSeen = privateSeen || answer.kind == Kind::Private;
            const Candidate::Due due{at, 1, answer.order};
            if (!bestAlone || due < *bestAlone) {
                bestAlone = due;
                alonePlayer = &player;
                aloneAnswer = &answer;
            }
        }
    }

    Candidate best;
    bool found = bestAlone.has_value();
    if (bestAlone) {
        best.form =
            aloneAnswer->kind == Kind::Private ? Candidate::Form::Private : Candidate::Form::Alone;
        best.due = *bestAlone;
        best.player = *alonePlayer;
        best.answer = *aloneAnswer;
    }
    const qsizetype channelRoom = roomFor(QString());
    for (auto& [kind, members] : groups) {
        std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
            return std::tie(a.answeredAt, a.answer->order) <
                   std::tie(b.answeredAt, b.answer->order);
        });
        Candidate c;
        c.form = Candidate::Form::Merged;
        c.answer = *kind;
        c.due = {members.front().answeredAt, 0, members.front().answer->order};
        qsizetype bytes = utf8Size(mergedText(*kind, {}));
        for (const Member& member : std::as_const(members)) {
            const QString entry = entryOf(*member.player, *member.answer);
            const qsizetype more = utf8Size(entry) + (c.entries.isEmpty() ? 0 : 2);
            if (!c.entries.isEmpty() && bytes + more > channelRoom) {
                break;
            }
            bytes += more;
            c.entries << entry;
            c.members.append({*member.player, member.answer->order});
            c.due.order = std::min(c.due.order, member.answer->order);
        }
        c.due.players = int(c.members.size());
        if (c.due.players == 1) {
            // Alone, a verdict keeps the engine's own words (and a late claim is answered
            // privately); a registration keeps its form, so every card reads it the same way.
            c.player = *members.front().player;
            c.answer = *members.front().answer;
        }
        if (!found || c.due < best.due) {
            best = std::move(c);
            found = true;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return take(best, now, roomFor);
}

HostOutbox::Message HostOutbox::take(const Candidate& chosen, qint64 now, const TextRoom& room) {
    Message message;
    QStringList answered;
    switch (chosen.form) {
    case Candidate::Form::Alone:
        message.text = chosen.answer.text;
        removeAnswer(chosen.player, chosen.answer.order);
        answered << chosen.player;
        break;
    case Candidate::Form::Private: {
        // As many of the player's answers as fit one message, in the order they came.
        message.target = chosen.player;
        const qsizetype limit = room(chosen.player);
        qsizetype bytes = 0;
        QList<quint64> sent;
        for (const Answer& answer : std::as_const(waiting_[chosen.player])) {
            if (answer.kind != Kind::Private) {
                continue;
            }
            const qsizetype more = utf8Size(answer.text) + (sent.isEmpty() ? 0 : 1);
            if (!sent.isEmpty() && bytes + more > limit) {
                break;
            }
            message.text += (sent.isEmpty() ? QString() : QStringLiteral(" ")) + answer.text;
            bytes += more;
            sent << answer.order;
        }
        for (const quint64 order : std::as_const(sent)) {
            removeAnswer(chosen.player, order);
        }
        answered << chosen.player;
        break;
    }
    case Candidate::Form::Merged:
        if (chosen.due.players == 1 && chosen.answer.kind != Kind::Registered) {
            message.text = chosen.answer.text;
            if (chosen.answer.kind == Kind::GameOver) {
                message.target = chosen.player;
            }
        } else {
            message.text = mergedText(chosen.answer, chosen.entries);
        }
        for (const auto& [player, order] : chosen.members) {
            removeAnswer(player, order);
            answered << player;
        }
        break;
    }
    for (const QString& player : std::as_const(answered)) {
        rememberAnswered(player, now);
    }
    return message;
}

void HostOutbox::removeAnswer(const QString& name, quint64 order) {
    const auto waiting = waiting_.find(name);
    if (waiting == waiting_.end()) {
        return;
    }
    answerCount_ -=
        int(waiting->removeIf([order](const Answer& answer) { return answer.order == order; }));
    if (waiting->isEmpty()) {
        waiting_.erase(waiting);
    }
}

void HostOutbox::renamePlayer(const QString& oldNick, const QString& newNick) {
    if (oldNick == newNick) {
        return;
    }
    // Whatever waits for the new nick was for whoever held it before and has left it.
    if (const auto stale = waiting_.constFind(newNick); stale != waiting_.cend()) {
        dropped_ += int(stale->size());
        answerCount_ -= int(stale->size());
        waiting_.erase(stale);
    }
    turns_.remove(newNick);
    if (waiting_.contains(oldNick)) {
        waiting_.insert(newNick, waiting_.take(oldNick));
    }
    if (turns_.contains(oldNick)) {
        turns_.insert(newNick, turns_.take(oldNick));
    }
}

void HostOutbox::dropAnswers() {
    dropped_ += answerCount_;
    answerCount_ = 0;
    waiting_.clear();
}
