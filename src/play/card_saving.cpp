// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_saving.h"

#include "board/board.h"
#include "core/app_title.h"
#include "core/user_interface.h"

#include <QDir>

const QString CardSaving::kConfirmTitle = QStringLiteral("Confirm Save");
const QString CardSaving::kConfirmText =
    QStringLiteral("This will overwrite ALL the cards you have saved previously\r"
                   "including any you may have saved individually.\r"
                   "Do you want to continue ?");

void CardSaving::saveCards(int item) {
    // Only the whole-set save asks first, and a No leaves the file untouched. A single card's save
    // goes straight to the file.
    if (item == SavedCards::kAllCards && !ui_.askYesNo(kConfirmText, kConfirmTitle)) {
        return;
    }
    // The path is put in the platform's own form for the messages below.
    const QString file = QDir::toNativeSeparators(file_.path());
    switch (file_.save(board_, item)) {
    case SavedCards::SaveResult::Saved:
        return;
    case SavedCards::SaveResult::TooLarge:
        // The limit is shown in whole megabytes, rounded down by integer division.
        ui_.showMessage(
            QStringLiteral("Your cards were not saved: the file %1 is larger than %2 MB, "
                           "and saving would lose what lies beyond.\r"
                           "The cards saved before are unchanged.")
                .arg(file)
                .arg(SavedCards::kMaxBytes / (1024 * 1024)),
            kAppTitle);
        return;
    case SavedCards::SaveResult::NotWritten:
        ui_.showMessage(
            QStringLiteral("Your cards were not saved: the file %1 could not be written.\r"
                           "The cards saved before are unchanged.")
                .arg(file),
            kAppTitle);
        return;
    }
}

void CardSaving::restoreCards(int item) {
    // A restore shows no message from here, whatever its outcome.
    file_.restore(board_, item);
}
