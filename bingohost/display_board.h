// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/host_observer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// What the caller's display shows, kept from the engine's events: the game, its calls, the
// players and cards registered, and the winners. It tells its readers once per turn of the event
// loop that it changed, so that a move made of several events goes out as one.
class DisplayBoard final : public QObject, public HostObserver {
    Q_OBJECT
public:
    enum class Phase { Starting, Open, Calling, Over, Finished };

    struct Winner {
        int game = 0;
        QString prize; // "BINGO", or the jackpot's name
        QString player;
        int card = 0;
    };

    // Winners kept, newest first: enough for an evening's board.
    static constexpr int kWinnersKept = 10;

    explicit DisplayBoard(QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    int game() const { return game_; }
    JackpotPattern jackpot() const { return jackpot_; }
    // The numbers called in this game, in call order.
    const QList<int>& calls() const { return calls_; }
    Registrations registered() const { return registered_; }
    const QList<Winner>& winners() const { return winners_; }

    // The whole state as the page reads it: one JSON object.
    QByteArray json() const;
    // The texts for streaming software: "N 42"; the called numbers by letter, a line each; the
    // winners, newest first, a line each.
    QString latestText() const;
    QString calledText() const;
    QString winnersText() const;

    // "N 42".
    static QString numberText(int number);

signals:
    void changed();

private:
    void gameOpened(int game, JackpotPattern jackpot, Registrations registered) override;
    void callsBegan() override;
    void numberCalled(int number) override;
    void cardsRegistered(int game, Registrations registered) override;
    void bingoWon(const std::string& player, int card) override;
    void jackpotWon(const std::string& player, int card) override;
    void gameOver() override;
    void hostFinished() override;

    void addWinner(const QString& prize, const std::string& player, int card);
    void touch();

    Phase phase_ = Phase::Starting;
    int game_ = 0;
    JackpotPattern jackpot_ = JackpotPattern::None;
    QList<int> calls_;
    // When the latest call was made, in milliseconds since the epoch: how late a page shows it.
    qint64 latestCalledAt_ = 0;
    Registrations registered_;
    QList<Winner> winners_;
    QTimer changedSoon_;
};
