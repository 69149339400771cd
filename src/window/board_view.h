// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

class BoardActions;
class BoardLabel;
class Placement;
class QCheckBox;
class QKeyEvent;
class QWidget;
struct BoardShows;

// The eight cards on the window: cells, headers and check boxes, the drag of a card by its B
// header, the arrow keys from cell to cell, and what a screen reader says of each. It draws the
// board and tells the game what the player did; afterAction runs after each such report.
class BoardView final : public QObject {
public:
    BoardView(QWidget* central, Placement& placement, BoardActions& actions,
              std::function<void()> afterAction);
    ~BoardView() override;

    // Brings every widget in line with the board, the shows drawn over it; cards past the ones
    // shown take no keyboard focus.
    void sync(const Board& board, const BoardShows& shows, int cardsShown);
    // Tab goes from `previous` through the check boxes into the cards.
    void continueTabOrderFrom(QWidget* previous);

    BoardLabel* cellWidget(int cell) const { return cells_.at(std::size_t(cell - 1)); }
    // Null for the hidden placeholders, which are never shown.
    BoardLabel* headerWidget(int header) const { return headers_.at(std::size_t(header - 1)); }
    BoardLabel* bHeaderWidget(int card) const { return bHeaders_.at(std::size_t(card - 1)); }
    QCheckBox* checkBoxWidget(int card) const { return checkBoxes_.at(std::size_t(card - 1)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* central, Placement& placement);
    // Runs a report to the game, then what follows each.
    void act(const std::function<void()>& report);
    // The drag of a card by its B header: started by a press, ended by the next release.
    void beginDrag();
    void endDrag(QPoint globalPosition);
    // Arrow keys and Space on a cell that has the keyboard focus.
    bool cellKey(int cell, const QKeyEvent& event);
    // Makes a cell the one the keyboard reaches with Tab, and gives it the focus if asked.
    void setKeyboardCell(int cell, bool focus);

    QWidget* central_;
    BoardActions& actions_;
    std::function<void()> afterAction_;
    std::array<BoardLabel*, Board::kCells> cells_{};
    std::array<BoardLabel*, Board::kHeaders> headers_{};
    std::array<BoardLabel*, Board::kCards> bHeaders_{};
    std::array<QCheckBox*, Board::kCards> checkBoxes_{};
    // The cell Tab reaches after the check boxes; arrow keys move it.
    int keyboardCell_ = 1;
    int cardsShown_ = Board::kCards;
    bool dragging_ = false;
};
