#pragma once

#include "evaluation/line_detection.h"

#include <span>

class Calls;
class Model;
class Waits;

// The one evaluation of the cards: lines, the jackpot pattern and the automatic claims.
class GameRules {
public:
    GameRules(Model& model, Calls& calls, Waits& waits);

    // Fills the two game lists, jackpot first, as start-up does.
    void fillGameLists();

    void CheckCards();
    void CheckJackpot();
    // The player picked an item of the jackpot list.
    void Jackpot_Game_Click();
    void PreviewInnerSquare();
    void PreviewFourCorners();

private:
    // Shows positions in cyan on every card for half a second, then puts every colour back.
    void preview(std::span<const int> positions);

    Model& model_;
    Calls& calls_;
    Waits& waits_;
    LineDetection lines_;
};
