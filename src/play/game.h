#pragma once

#include "board/card_editing.h"
#include "board/colour_picking.h"
#include "board/model.h"
#include "chatlink/chat_link.h"
#include "chatlink/transcript.h"
#include "core/waits.h"
#include "evaluation/game_rules.h"
#include "play/auto_mark.h"
#include "play/calls.h"
#include "play/menu_commands.h"
#include "play/registration.h"
#include "storage/saved_cards.h"

#include <QSize>
#include <QString>

class BridgeApi;
class Clock;
class RandomSource;
class UserInterface;

// What the core needs of the world, handed in at construction.
struct Environment {
    BridgeApi* bridge = nullptr; // null: the bridge library could not be loaded
    UserInterface& ui;
    Clock& clock;
    RandomSource& random;
    QString windowsDirectory; // where the settings file lives
    QString workingDirectory; // where the saved cards and the scratch file live
    QSize screenTwips{28800, 16200};
};

// The program's core: the model and every action of the window. The window forwards the player's
// events here and draws the model afterwards.
class Game {
public:
    static const char* const kNoBridgeMessage;
    static const char* const kExitWhileAutoMarkMessage;

    explicit Game(const Environment& env);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Model& model() { return model_; }
    const Model& model() const { return model_; }

    // Runs once, before the window is first shown.
    void startUp();
    // Options, Exit.
    void ExitGame_Click();
    // Hides the window, closes the chat link, writes the settings and ends the process.
    void closing();

    // The control column.
    void GetHost_Click() { transcript_.GetHost_Click(); }
    void Reg_Selected_Click() { registration_.Reg_Selected_Click(); }
    void Auto_Mark_Click() { autoMark_.Auto_Mark_Click(); }
    void Call_Bingo_Click() { calls_.Call_Bingo_Click(); }
    void Call_Jackpot_Click() { calls_.Call_Jackpot_Click(); }
    void Jackpot_Game_Click() { rules_.Jackpot_Game_Click(); }

    // The cards.
    void cellMouseDown(int cell, MouseButton button) { editing_.cellMouseDown(cell, button); }
    void lblBMouseDown(int card) { editing_.lblBMouseDown(card); }
    void cellDragDrop(int cell) { editing_.cellDragDrop(cell); }
    void Card_Select_Click(int card) { editing_.Card_Select_Click(card); }
    void Card_Label_MouseDown(int header, MouseButton button, bool withModifier) {
        colours_.Card_Label_MouseDown(header, button, withModifier);
    }

    // The menus.
    void showcards_Click(int i) { menus_.showcards_Click(i); }
    void GenCards_Click();
    void savecards_Click(int i) { savedCards_.savecards_Click(i); }
    void restorecards_Click(int i) { savedCards_.restorecards_Click(i); }
    void mColor_Click() { colours_.mColor_Click(); }
    void Personalise_Click() { menus_.Personalise_Click(); }
    void BACON_Click() { calls_.BACON_Click(); }
    void JPACON_Click() { calls_.JPACON_Click(); }
    void BothOFF_Click() { calls_.BothOFF_Click(); }
    void BothOn_Click() { calls_.BothOn_Click(); }
    void NewGames_Click() { menus_.NewGames_Click(); }
    void AMS_Click(int i) { menus_.AMS_Click(i); }
    void ClearMarks_Click() { registration_.ClearMarks_Click(); }
    void About_Click() { menus_.About_Click(); }

    // Exposed for the parts of the program that evaluate after changing marks.
    void CheckCards() { rules_.CheckCards(); }
    void NewCards();

    ChatLink& link() { return link_; }
    Transcript& transcript() { return transcript_; }
    AutoMark& autoMark() { return autoMark_; }

private:
    void setUpBoard();

    Environment env_;
    Model model_;
    Waits waits_;
    ChatLink link_;
    Transcript transcript_;
    Calls calls_;
    GameRules rules_;
    CardEditing editing_;
    ColourPicking colours_;
    AutoMark autoMark_;
    Registration registration_;
    MenuCommands menus_;
    SavedCards savedCards_;
};
