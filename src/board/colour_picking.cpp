#include "colour_picking.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "evaluation/game_rules.h"

const char* const ColourPicking::kInstructions =
    "Right Click a colour on the letters I, N, G or O label to set as marker colour.\r"
    "Shift / Right Click a colour on the letters I, N, G or O label to set as line colour.\r"
    "Left Click a colour on the letters I, N, G or O label exit.";

// TODO(colour picking)
void ColourPicking::fillPalette() {}
void ColourPicking::mColor_Click() {}
void ColourPicking::Card_Label_MouseDown(int, MouseButton, bool) {}
void ColourPicking::RestoreHeaderColours() {}
