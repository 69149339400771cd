#pragma once

#include <QString>

class Model;
class UserInterface;

inline const QString kSavedCardsFileName = QStringLiteral("VOVodav.sav");

// Saving the numbers of one card or all eight to a file of 200 slots, and putting them back.
class SavedCards {
public:
    SavedCards(Model& model, UserInterface& ui, QString workingDirectory);

    // Item 1..8 is a card, 9 all cards.
    void savecards_Click(int item);
    void restorecards_Click(int item);

private:
    Model& model_;
    UserInterface& ui_;
    QString path_;
};
