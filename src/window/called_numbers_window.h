// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/colour.h"

class CalledNumbers;
class QLabel;
struct CalledNumbersView;

// A small tool window beside the cards: the 75 numbers with the called ones highlighted, the
// latest call in large type and the five before it, how far each ticked card is from the chosen
// games, the host's latest answer to this player, and how the host's last sealed draw checked
// out. Like the main window it only draws the game; the player's one action here, closing it,
// goes to onClosedByPlayer.
class CalledNumbersWindow : public QWidget {
public:
    explicit CalledNumbersWindow(QWidget* parent);

    // Brings every label in line with the game, setting only what differs; called numbers are
    // lit in the marker colour.
    void sync(const CalledNumbers& called, Colour marker, const CalledNumbersView& view);
    // Draws the window at a size in percent, as the cards are drawn; at 100 % from the start.
    void setZoom(int percent, qreal logicalDpi);
    // Shows the window beside its parent, inside the parent's screen.
    void showBesideParent();

    std::function<void()> onClosedByPlayer;

    QLabel* numberLabel(int number) const { return numbers_.at(std::size_t(number - 1)); }
    QLabel* latestCallLabel() const { return latestCall_; }
    QLabel* earlierCallsLabel() const { return earlierCalls_; }
    QLabel* bingoToGoLabel() const { return bingoToGo_; }
    QLabel* jackpotToGoLabel() const { return jackpotToGo_; }
    QLabel* hostAnswerLabel() const { return hostAnswer_; }
    QLabel* drawCheckLabel() const { return drawCheck_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::array<QLabel*, 75> numbers_{};
    std::array<QLabel*, 5> letters_{};
    QLabel* latestCall_ = nullptr;
    QLabel* earlierCalls_ = nullptr;
    QLabel* bingoToGo_ = nullptr;
    QLabel* jackpotToGo_ = nullptr;
    QLabel* hostAnswer_ = nullptr;
    QLabel* drawCheck_ = nullptr;
};
