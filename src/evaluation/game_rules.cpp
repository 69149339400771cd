// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_rules.h"

#include "board/board.h"
#include "evaluation/line_detection.h"
#include "evaluation/numbers_to_go.h"

#include <QLatin1StringView>
#include <algorithm>

namespace {
QLatin1StringView latin1(std::string_view text) {
    return QLatin1StringView(text.data(), qsizetype(text.size()));
}
} // namespace

const BingoGame* bingoGameNamed(const QString& text) {
    const auto games = BingoGame::all();
    const auto it = std::find_if(games.begin(), games.end(),
                                 [&](const BingoGame& game) { return text == latin1(game.text); });
    return it == games.end() ? nullptr : &*it;
}

JackpotPattern jackpotPatternNamed(const QString& text) {
    for (JackpotPattern pattern : {JackpotPattern::InnerSquare, JackpotPattern::FourCorners}) {
        if (text == latin1(jackpotText(pattern))) {
            return pattern;
        }
    }
    return JackpotPattern::None;
}

QStringList GameRules::jackpotGameList() {
    return {QStringLiteral(" None "), latin1(jackpotText(JackpotPattern::InnerSquare)),
            latin1(jackpotText(JackpotPattern::FourCorners))};
}

QStringList GameRules::bingoGameList() {
    QStringList games{QStringLiteral(" None ")};
    for (const BingoGame& game : BingoGame::all()) {
        games << latin1(game.text);
    }
    // The list box sorts without regard to case; space, digits and letters come in that order.
    std::stable_sort(games.begin(), games.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return games;
}

Evaluation GameRules::evaluate(Board& board, const EvaluationChoices& choices) {
    LineDetection(board).check(choices.line, choices.marker);

    Evaluation found;
    if (choices.jackpotGame != QLatin1StringView("None") && choices.jackpotArmed) {
        found.jackpotToClaim = checkJackpot(board, choices);
    }

    const BingoGame* game = bingoGameNamed(choices.bingoGame);
    for (int c = 1; game && c <= Board::kCards && !found.bingoWon; ++c) {
        found.bingoWon = board.isSelected(c) && game->isWonWith(board.card(c).lines);
    }
    return found;
}

bool GameRules::checkJackpot(Board& board, const EvaluationChoices& choices) {
    const JackpotPattern pattern = jackpotPatternNamed(choices.jackpotGame);
    if (pattern == JackpotPattern::None) {
        return false;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        if (!board.isSelected(c) || !showsPattern(markedPositions(board, c), pattern)) {
            continue;
        }
        const CardPositions shown = positionsShown(pattern);
        for (int p = 1; p <= kCardPositions; ++p) {
            if (shown & positionBit(p)) {
                // The free spot is painted even where it was not marked, and counts as marked
                // then.
                board.cell(Board::cellAt(c, p)).mark(kCyan);
            }
        }
        // With the auto call on, this card's claim disarms the button, and a disarmed button
        // stops the search: no second card is painted.
        if (choices.jackpotAutoCall) {
            return true;
        }
    }
    return false;
}
