// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class Model;
class QLabel;
struct CalledNumbersView;

// A small tool window beside the cards: the 75 numbers with the called ones highlighted, the
// latest call in large type and the five before it, how far each ticked card is from the chosen
// games, the host's latest answer to this player, and how the host's last sealed draw checked
// out. Like the main window it only draws the
// model; the player's one action here, closing it, goes to onClosedByPlayer.
class CalledNumbersWindow : public QWidget {
public:
    explicit CalledNumbersWindow(QWidget* parent);

    // Brings every label in line with the model, setting only what differs.
    void sync(const Model& model, const CalledNumbersView& view);
    // Draws the window at a size in percent, as the cards are drawn; at 100 % from the start.
    void setZoom(int percent, qreal logicalDpi);
    // Shows the window beside its parent, inside the parent's screen.
    void showBesideParent();

    std::function<void()> onClosedByPlayer;

    QLabel* numberLabel(int number) const { return numbers_.at(std::size_t(number - 1)); }
    QLabel* latestCallLabel = nullptr;
    QLabel* earlierCallsLabel = nullptr;
    QLabel* bingoToGoLabel = nullptr;
    QLabel* jackpotToGoLabel = nullptr;
    QLabel* hostAnswerLabel = nullptr;
    QLabel* drawCheckLabel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::array<QLabel*, 75> numbers_{};
    std::array<QLabel*, 5> letters_{};
};
