#include "calls.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "core/user_interface.h"

// TODO(evaluation)
void Calls::Call_Bingo_Click() {}
void Calls::Call_Jackpot_Click() {}
void Calls::BACON_Click() {}
void Calls::JPACON_Click() {}
void Calls::BothOFF_Click() {}
void Calls::BothOn_Click() {}
