#include "saved_cards.h"

#include "board/model.h"
#include "core/user_interface.h"

#include <QDir>

SavedCards::SavedCards(Model& model, UserInterface& ui, QString workingDirectory)
    : model_(model), ui_(ui), path_(QDir(workingDirectory).filePath(kSavedCardsFileName)) {}

// TODO(persistence)
void SavedCards::savecards_Click(int) {}
void SavedCards::restorecards_Click(int) {}
