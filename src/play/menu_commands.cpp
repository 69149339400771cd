#include "menu_commands.h"

#include "board/card_editing.h"
#include "board/model.h"
#include "chatlink/chat_link.h"
#include "chatlink/transcript.h"
#include "core/user_interface.h"

const QString MenuCommands::kAboutTitle = QStringLiteral("About Kobi Lask Bingo Card");

void MenuCommands::fillWindowHeights() {
    const int heights[] = {4000, 5700, 7370, 9100};
    for (int i = 1; i <= 4; ++i) {
        model_.WindowHeight(i) = heights[i - 1];
    }
}

void MenuCommands::AMS_Click(int i) {
    model_.MarkInterval = i;
    for (int k = 1; k <= 20; ++k) {
        model_.AMS(k).checked = k == i;
    }
}

// TODO(menus)
void MenuCommands::showcards_Click(int) {}
void MenuCommands::Personalise_Click() {}
void MenuCommands::NewGames_Click() {}
void MenuCommands::About_Click() {}
