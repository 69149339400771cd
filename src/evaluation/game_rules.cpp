// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_rules.h"

#include "board/model.h"
#include "evaluation/numbers_to_go.h"

#include <QLatin1StringView>
#include <algorithm>

namespace {
const QLatin1StringView kArmedJackpot("JACKPOT!!");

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

GameRules::GameRules(Model& model) : model_(model), lines_(model) {}

void GameRules::fillGameLists() {
    model_.jackpotGameList = {QStringLiteral(" None "),
                              latin1(jackpotText(JackpotPattern::InnerSquare)),
                              latin1(jackpotText(JackpotPattern::FourCorners))};

    QStringList games{QStringLiteral(" None ")};
    for (const BingoGame& game : BingoGame::all()) {
        games << latin1(game.text);
    }
    // The list box sorts without regard to case; space, digits and letters come in that order.
    std::stable_sort(games.begin(), games.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    model_.bingoGameList = games;
}

Evaluation GameRules::evaluate() {
    // Colours of a flash or a preview under way would read as marks.
    model_.colourShows.endAll(model_.board);
    lines_.check();

    Evaluation found;
    if (model_.jackpotGame != QLatin1StringView("None") &&
        model_.jackpotButtonCaption == kArmedJackpot) {
        found.jackpotToClaim = checkJackpot();
    }

    const BingoGame* game = bingoGameNamed(model_.bingoGame);
    for (int c = 1; game && c <= Board::kCards && !found.bingoWon; ++c) {
        found.bingoWon = model_.board.isSelected(c) &&
                         game->isWonWith({model_.completeColumns(c), model_.completeRows(c),
                                          model_.completeDiagonals(c)});
    }
    return found;
}

bool GameRules::checkJackpot() {
    const JackpotPattern pattern = jackpotPatternNamed(model_.jackpotGame);
    if (pattern == JackpotPattern::None) {
        return false;
    }
    Board& board = model_.board;
    for (int c = 1; c <= Board::kCards; ++c) {
        if (!board.isSelected(c)) {
            continue;
        }
        if (!showsPattern(markedPositions(model_, c), pattern)) {
            continue;
        }
        const CardPositions shown = positionsShown(pattern);
        for (int p = 1; p <= kCardPositions; ++p) {
            if (shown & positionBit(p)) {
                board.cell(Board::cellAt(c, p)).background = kCyan;
            }
        }
        // With the auto call on, this card's claim disarms the button, and a disarmed button
        // stops the search: no second card is painted.
        if (model_.jackpotAutoCall.checked) {
            return true;
        }
    }
    return false;
}
