#include "registration.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "chatlink/transcript.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "core/waits.h"

// TODO(game play)
void Registration::Reg_Selected_Click() {}
void Registration::RegistrationFlash() {}
Colour Registration::RandomColour() { return kWhite; }
void Registration::ClearMarks_Click() {}
