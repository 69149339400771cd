// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class ControlActions;
class Placement;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct GameState;

// The column beside the first two cards: the host button and box, the two game boxes, the called
// count and the four buttons. It draws the game and tells the game what the player did;
// afterAction runs after each such report.
class ControlColumn final : public QObject {
public:
    ControlColumn(QWidget* central, Placement& placement, ControlActions& actions,
                  std::function<void()> afterAction);

    void sync(const GameState& game, const QString& hostName);
    // The control column in the order Tab takes; the last one, for what follows.
    QWidget* lastInTabOrder() const;

    QPushButton* hostButton() const { return hostButton_; }
    QLineEdit* hostBox() const { return hostBox_; }
    QLabel* gameLabel() const { return gameLabel_; }
    QComboBox* bingoGameBox() const { return bingoGameBox_; }
    QLabel* jackpotLabel() const { return jackpotLabel_; }
    QComboBox* jackpotGameBox() const { return jackpotGameBox_; }
    QLabel* calledCountLabel() const { return calledCountLabel_; }
    QPushButton* registerButton() const { return registerButton_; }
    QPushButton* autoMarkButton() const { return autoMarkButton_; }
    QPushButton* bingoButton() const { return bingoButton_; }
    QPushButton* jackpotButton() const { return jackpotButton_; }

private:
    // Runs a report to the game, then what follows each.
    void act(const std::function<void()>& report);

    ControlActions& actions_;
    std::function<void()> afterAction_;
    QPushButton* hostButton_ = nullptr;
    QLineEdit* hostBox_ = nullptr;
    QLabel* gameLabel_ = nullptr;
    QComboBox* bingoGameBox_ = nullptr;
    QLabel* jackpotLabel_ = nullptr;
    QComboBox* jackpotGameBox_ = nullptr;
    QLabel* calledCountLabel_ = nullptr;
    QPushButton* registerButton_ = nullptr;
    QPushButton* autoMarkButton_ = nullptr;
    QPushButton* bingoButton_ = nullptr;
    QPushButton* jackpotButton_ = nullptr;
};
