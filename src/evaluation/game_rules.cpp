#include "game_rules.h"

#include "board/model.h"
#include "core/waits.h"
#include "play/calls.h"

GameRules::GameRules(Model& model, Calls& calls, Waits& waits)
    : model_(model), calls_(calls), waits_(waits), lines_(model) {}

// TODO(evaluation)
void GameRules::fillGameLists() {}
void GameRules::CheckCards() {}
void GameRules::CheckJackpot() {}
void GameRules::Jackpot_Game_Click() {}
void GameRules::PreviewInnerSquare() {}
void GameRules::PreviewFourCorners() {}
