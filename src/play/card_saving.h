// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/saved_cards.h"

#include <QString>

class Board;
class UserInterface;

// The menus' Save and Restore: saving all cards asks first, and a save that failed says so.
class CardSaving {
public:
    static const QString kConfirmTitle;
    static const QString kConfirmText;

    CardSaving(Board& board, UserInterface& ui, const QString& dataFolder)
        : board_(board), ui_(ui), file_(dataFolder) {}

    // Item 1..8 is a card, 9 all cards.
    void saveCards(int item);
    void restoreCards(int item);
    const QString& path() const { return file_.path(); }

private:
    Board& board_;
    UserInterface& ui_;
    SavedCards file_;
};
