// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QString>
#include <QStringList>
#include <array>

struct GameState;
struct ChatState;

// What the Called Numbers window and the cards' tooltips show, worked out from the game. The
// 75 numbers themselves are the game's called numbers.
struct CalledNumbersView {
    QString latestCall;       // "G 52"; empty before the first call of the game
    QStringList earlierCalls; // the five calls before it at most, in calling order
    QString bingoGame;        // the game counted: the chosen one, or "Best line"
    QStringList bingoToGo;    // "Card 3: 1 to go — G 52 or O 71", for each ticked card
    QString jackpotGame;      // empty while no pattern is chosen
    QStringList jackpotToGo;
    QString hostAnswer;     // the host's latest answer to this player, empty before the first
    QString hostAnswerTime; // "14:02:33"
    QString drawCheck;      // how the host's last sealed draw checked out; empty before one
    std::array<QString, Board::kCards> checkBoxToolTips;
};

CalledNumbersView calledNumbersView(const GameState& game, const ChatState& chat);

// A number as the host calls it, without the spaces of the chat: "G 52".
QString callName(int number);
