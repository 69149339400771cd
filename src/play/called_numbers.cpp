// SPDX-License-Identifier: GPL-3.0-or-later
#include "called_numbers.h"

#include "chatlink/chat_state.h"
#include "evaluation/game_rules.h"
#include "evaluation/numbers_to_go.h"
#include "play/game_state.h"
#include "rules/card.h"

#include <QTime>
#include <optional>

namespace {
// The most earlier calls listed behind the latest one. With 9 calls made, the loop below runs from
// index max(0, 9 - 1 - 5) = 3 to 7, which is five calls. With 3 calls made, it runs from 0 to 1,
// which is two calls.
constexpr int kEarlierCalls = 5;
// Shown as the bingo game when the game's name is not a known bingo game; the count then comes
// from toGoForAnyLine.
const QString kBestLine = QStringLiteral("Best line");

// What a player would call out to complete a card: the numbers of the winning positions.
QString winningNumbers(const Board& board, int card, CardPositions positions) {
    QStringList names;
    // Positions are visited 1..25 in order, so the names come in card order.
    for (int p = 1; p <= 25; ++p) {
        if (!(positions & positionBit(p))) {
            continue;
        }
        const int cell = Board::cellAt(card, p);
        const int number = board.cellValue(cell);
        // Only a cell holding 1..75 is named by its call. A free spot without such a number is
        // named as itself. Any other cell is left out of the text.
        if (number >= 1 && number <= 75) {
            names << callName(number);
        } else if (p == Board::kFreeSpot) {
            names << QStringLiteral("the free spot");
        }
    }
    // Zero names give an empty text and one name gives that name alone. Three names such as "B 3",
    // "I 20", "N 40" become "B 3, I 20 or N 40".
    if (names.size() < 2) {
        return names.join(QString());
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString toGoText(const Board& board, int card, const ToGo& toGo) {
    // A count of 0 reads "complete", and 1 adds the numbers that would finish the card. A higher
    // count gives only the number, as "3 to go".
    if (toGo.count == 0) {
        return QStringLiteral("complete");
    }
    QString text = QStringLiteral("%1 to go").arg(toGo.count);
    if (toGo.count == 1) {
        text += QStringLiteral(" — ") + winningNumbers(board, card, toGo.winningPositions);
    }
    return text;
}
} // namespace

QString callName(int number) {
    return QStringLiteral("%1 %2").arg(QLatin1Char(letterOf(number))).arg(number);
}

CalledNumbersView calledNumbersView(const GameState& game, const ChatState& chat) {
    CalledNumbersView view;
    const QList<int>& calls = game.called.order();
    if (!calls.isEmpty()) {
        view.latestCall = callName(calls.last());
        for (qsizetype i = std::max<qsizetype>(0, calls.size() - 1 - kEarlierCalls);
             i < calls.size() - 1; ++i) {
            view.earlierCalls << callName(calls.at(i));
        }
    }

    // The optional from toGoForBingoGame is dereferenced only on this branch, where the game's
    // name was found.
    const bool gameChosen = bingoGameNamed(game.bingoGame) != nullptr;
    view.bingoGame = gameChosen ? game.bingoGame : kBestLine;
    const bool patternChosen = jackpotPatternNamed(game.jackpotGame) != JackpotPattern::None;
    if (patternChosen) {
        view.jackpotGame = game.jackpotGame;
    }
    const Board& board = game.board;
    for (int c = 1; c <= Board::kCards; ++c) {
        const CardPositions marked = markedPositions(board, c);
        const ToGo bingo =
            gameChosen ? *toGoForBingoGame(marked, game.bingoGame) : toGoForAnyLine(marked);
        const QString bingoText = toGoText(board, c, bingo);
        QString toolTip = view.bingoGame + QStringLiteral(": ") + bingoText;
        const bool ticked = board.isSelected(c);
        // Every card gets a tooltip, but only ticked cards are listed in the window.
        if (ticked) {
            view.bingoToGo << QStringLiteral("Card %1: %2").arg(c).arg(bingoText);
        }
        if (patternChosen) {
            const QString jackpotText =
                toGoText(board, c, *toGoForJackpot(marked, game.jackpotGame));
            toolTip += QStringLiteral("\n") + view.jackpotGame + QStringLiteral(": ") + jackpotText;
            if (ticked) {
                view.jackpotToGo << QStringLiteral("Card %1: %2").arg(c).arg(jackpotText);
            }
        }
        // Cards count from 1 and the array from 0.
        view.checkBoxToolTips.at(std::size_t(c - 1)) = toolTip;
    }

    const HostAnswer& hostAnswer = chat.hostAnswer;
    if (!hostAnswer.line.isEmpty()) {
        view.hostAnswer = hostAnswer.line;
        // seenAt is taken as seconds; the remainder of a day gives the time of day. For example,
        // 50553 seconds is 14 h, 2 min and 33 s, shown as "14:02:33".
        const int seconds = int(hostAnswer.seenAt) % (24 * 3600);
        view.hostAnswerTime = QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    }
    view.drawCheck = chat.drawCheck;
    return view;
}
