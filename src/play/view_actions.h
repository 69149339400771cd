// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

enum class MouseButton { Left, Right, Other };

// What the player does on the cards, as the board view reports it to the game.
class BoardActions {
public:
    virtual ~BoardActions() = default;
    // Mouse pressed on cell 1..200: left marks or unmarks, right renumbers.
    virtual void pressCell(int cell, MouseButton button) = 0;
    // Mouse pressed on the B header of a card: a drag starts, and ends over a cell or nowhere.
    virtual void startDrag(int card) = 0;
    virtual void dropOnCell(int cell) = 0;
    virtual void tickCard(int card, bool ticked) = 0;
    // Mouse pressed on header 1..40; withModifier when Shift, Ctrl or Alt is held.
    virtual void pressHeader(int header, MouseButton button, bool withModifier) = 0;
};

// What the player does in the control column, as it reports it to the game.
class ControlActions {
public:
    virtual ~ControlActions() = default;
    virtual void refreshHostName() = 0;
    // Text typed into the host box and the game boxes, as it is typed.
    virtual void typeHostName(const QString& text) = 0;
    virtual void typeBingoGame(const QString& text) = 0;
    virtual void typeJackpotGame(const QString& text) = 0;
    // An item picked from the jackpot list, which previews it.
    virtual void pickJackpotGame(const QString& text) = 0;
    virtual void registerSelectedCards() = 0;
    virtual void toggleAutoMark() = 0;
    virtual void callBingo() = 0;
    virtual void callJackpot() = 0;
};
