#include "auto_mark.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "chatlink/transcript.h"
#include "core/user_interface.h"
#include "core/waits.h"
#include "evaluation/game_rules.h"

// TODO(game play)
void AutoMark::Auto_Mark_Click() {}
void AutoMark::run() {}
void AutoMark::ShowMarkedCounts() {}
void AutoMark::ShowCalledCount() {}
void AutoMark::WaitInterval() {}
