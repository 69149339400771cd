// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_commands.h"

#include "board/board.h"
#include "chatlink/chat_state.h"
#include "chatlink/transcript.h"
#include "core/app_title.h"
#include "core/text.h"
#include "core/user_interface.h"
#include "play/auto_mark.h"
#include "play/card_editing.h"
#include "play/settings.h"

const QString MenuCommands::kAboutTitle = QStringLiteral("About Kobi Lask Bingo Card");

// The new interval goes into the shared settings before AutoMark is notified, so AutoMark can read
// the new value from them.
void MenuCommands::chooseMarkInterval(int i) {
    settings_.markInterval = i;
    autoMark_.intervalChanged();
}

void MenuCommands::showCards(int i) {
    // i counts steps of two cards and picks the matching window height at index i - 1, so it must
    // lie within kWindowHeights or at() throws.
    settings_.window.height = kWindowHeights.at(static_cast<std::size_t>(i - 1));
    // Step 4 unselects nothing. For smaller steps, each card beyond 2 * i is unselected; for
    // example, i = 2 unselects card 5 onwards.
    if (i == 4) {
        return;
    }
    // Hidden cards leave play, and their headers turn grey through the click action.
    for (int c = 2 * i + 1; c <= Board::kCards; ++c) {
        editing_.setSelected(c, false);
    }
}

void MenuCommands::setWindowTitleFromHostBox() {
    // Control characters are removed before the trim, so a name padded with them still trims down;
    // "  Sam " gives the caption "Sam's Card", and a name that ends up empty gives the default
    // caption.
    const QString name = trimSpaces(withoutControlCharacters(chat_.hostName)).toString();
    settings_.window.caption =
        name.isEmpty() ? QStringLiteral("Kobi Lask Bingo") : name + QStringLiteral("'s Card");
    // The player's name leaves the host box again: the host is looked up afresh.
    transcript_.refreshHostName();
}

void MenuCommands::editGames() {
    ui_.showMessage(QStringLiteral("This function is not yet implemented"), kAppTitle);
}

void MenuCommands::showAbout() {
    static const char* const kLines[] = {
        "bingocard, made by the bingocard developers.",
        "A companion program for hosts and further plug-ins are welcome as contributions.",
        "Freeware: free to use and to pass on, with no warranty of any kind.",
        "Questions and bug reports: the project's issue tracker.",
        " ",
        "Version History",
        "1.0 The first rewrite, featuring up to 8 cards, auto mark, line detection, Jackpot "
        "detection and optional auto call for Jackpot only",
        "1.1 Added the ability to choose marker and line colours and the ability to save and "
        "restore cards individually - by special request.",
        "1.2 Speed up of auto detect called numbers (following complaint!).",
        "1.3 Added count marked numbers - displayed after Reg'd Status.",
    };
    QString text;
    // Each line, the last included, is followed by '\r', and the single-space entry makes a
    // blank-looking gap between the notes and the history.
    for (const char* line : kLines) {
        text += QString::fromLatin1(line) + u'\r';
    }
    ui_.showMessage(text, kAboutTitle);
}
