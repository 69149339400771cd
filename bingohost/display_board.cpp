// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_board.h"

#include "rules/card.h"
#include "rules/games.h"
#include "rules/wire_forms.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Finished breaks out of the switch to the return below it, so any value that no case names also
// reads as "finished".
QString phaseName(DisplayBoard::Phase phase) {
    switch (phase) {
    case DisplayBoard::Phase::Starting:
        return QStringLiteral("starting");
    case DisplayBoard::Phase::Open:
        return QStringLiteral("open");
    case DisplayBoard::Phase::Calling:
        return QStringLiteral("calling");
    case DisplayBoard::Phase::Over:
        return QStringLiteral("over");
    case DisplayBoard::Phase::Finished:
        break;
    }
    return QStringLiteral("finished");
}

// The one bingo game the host plays.
const QString kBingoGame = QStringLiteral("Any row, column or diagonal");

} // namespace

// The zero-interval single-shot timer gathers every change made in one turn of the event loop into
// a single changed() signal.
DisplayBoard::DisplayBoard(QObject* parent) : QObject(parent) {
    changedSoon_.setSingleShot(true);
    changedSoon_.setInterval(0);
    connect(&changedSoon_, &QTimer::timeout, this, &DisplayBoard::changed);
}

// Builds the column letter that letterOf gives, a space, then the number in decimal.
QString DisplayBoard::numberText(int number) {
    return QString(QLatin1Char(letterOf(number))) + QLatin1Char(' ') + QString::number(number);
}

// Serialises the whole board as one compact JSON object: calls keep their calling order, and
// winners come newest first.
QByteArray DisplayBoard::json() const {
    QJsonArray calls;
    for (int number : calls_) {
        calls.append(number);
    }
    QJsonArray jackpotCells;
    // Cells 0..24, column by column, as the page draws them.
    const CardPositions cells = positionsToCover(jackpot_);
    // Card positions run from 1 to kCardPositions, but the page counts cells from 0, so position 1
    // becomes cell 0 and position 25 becomes cell 24.
    for (int position = 1; position <= kCardPositions; ++position) {
        if (cells & positionBit(position)) {
            jackpotCells.append(position - 1);
        }
    }
    QJsonArray winners;
    for (const Winner& winner : winners_) {
        winners.append(QJsonObject{{QStringLiteral("game"), winner.game},
                                   {QStringLiteral("prize"), winner.prize},
                                   {QStringLiteral("player"), winner.player},
                                   {QStringLiteral("card"), winner.card}});
    }
    // With no jackpot pattern the "jackpot" field is an empty string, and jackpotCells holds only
    // what positionsToCover gives for None.
    const QJsonObject state{
        {QStringLiteral("phase"), phaseName(phase_)},
        {QStringLiteral("game"), game_},
        {QStringLiteral("bingo"), kBingoGame},
        {QStringLiteral("jackpot"),
         jackpot_ == JackpotPattern::None ? QString() : QString::fromLatin1(patternName(jackpot_))},
        {QStringLiteral("jackpotCells"), jackpotCells},
        {QStringLiteral("calls"), calls},
        {QStringLiteral("latestCalledAt"), latestCalledAt_},
        {QStringLiteral("players"), registered_.players},
        {QStringLiteral("cards"), registered_.cards},
        {QStringLiteral("winners"), winners},
    };
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

QString DisplayBoard::latestText() const {
    return calls_.isEmpty() ? QString() : numberText(calls_.constLast());
}

// Gives five lines, one per column, each listing that column's called numbers in ascending order;
// a column with no calls yet is just its letter.
QString DisplayBoard::calledText() const {
    QList<int> called = calls_;
    std::sort(called.begin(), called.end());
    QString text;
    for (int column = 1; column <= 5; ++column) {
        text += QLatin1Char(columnLetter(column));
        for (int number : called) {
            if (columnOfNumber(number) == column) {
                text += QLatin1Char(' ') + QString::number(number);
            }
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString DisplayBoard::winnersText() const {
    QString text;
    for (const Winner& winner : winners_) {
        text += QStringLiteral("Game %1 %2: %3, card %4\n")
                    .arg(winner.game)
                    .arg(winner.prize, winner.player)
                    .arg(winner.card);
    }
    return text;
}

// Opening a game empties the calls and sets latestCalledAt to 0, but the winners list carries over
// from earlier games.
void DisplayBoard::gameOpened(int game, JackpotPattern jackpot, Registrations registered) {
    phase_ = Phase::Open;
    game_ = game;
    jackpot_ = jackpot;
    calls_.clear();
    latestCalledAt_ = 0;
    registered_ = registered;
    touch();
}

void DisplayBoard::callsBegan() {
    phase_ = Phase::Calling;
    touch();
}

void DisplayBoard::numberCalled(int number) {
    calls_.append(number);
    // This is wall-clock milliseconds since the epoch, not the engine's game clock.
    latestCalledAt_ = QDateTime::currentMSecsSinceEpoch();
    touch();
}

// A registration is ignored unless it is for the game shown and that game is still open; once
// calling begins, the counts stay frozen.
void DisplayBoard::cardsRegistered(int game, Registrations registered) {
    // Cards for the next game show when it opens.
    if (game == game_ && phase_ == Phase::Open) {
        registered_ = registered;
        touch();
    }
}

void DisplayBoard::bingoWon(const std::string& player, int card) {
    addWinner(QStringLiteral("BINGO"), player, card);
}

void DisplayBoard::jackpotWon(const std::string& player, int card) {
    // The prize is named from the jackpot pattern of the game open now, as set by gameOpened.
    addWinner(QStringLiteral("JACKPOT ") + QString::fromLatin1(patternName(jackpot_)), player,
              card);
}

void DisplayBoard::gameOver() {
    phase_ = Phase::Over;
    touch();
}

void DisplayBoard::hostFinished() {
    phase_ = Phase::Finished;
    touch();
}

// A winner goes on top and is credited to game_, the game shown; once the list grows past
// kWinnersKept, the oldest entry is removed.
void DisplayBoard::addWinner(const QString& prize, const std::string& player, int card) {
    winners_.prepend({game_, prize, QString::fromStdString(player), card});
    if (winners_.size() > kWinnersKept) {
        winners_.removeLast();
    }
    touch();
}

// Starting the timer only when it is idle means a burst of updates, such as a call together with a
// win, emits changed() just once, after the burst.
void DisplayBoard::touch() {
    if (!changedSoon_.isActive()) {
        changedSoon_.start();
    }
}
