#pragma once

#include "board/board.h"

#include <array>
#include <cstddef>
#include <vector>

// The board's colours as a short show found them: the registration flash and the jackpot
// previews paint over the board while other events run, and give these back when they end.
struct HeldColours {
    bool withHeaders = false;
    std::array<Colour, Board::kHeaders> headers{};
    std::array<Colour, Board::kCells> cells{};
};

// Shows nest: an action run during one show's wait may start another. Each show ends by giving
// back the colours it found, unless the board was read for marks meanwhile (a pass of auto mark,
// an evaluation) or cleared for a new game: that would take the show's colours for marks, so it
// ends every show first. Shows end innermost first, each giving back what it found: a flash
// inside a preview found the headers that only the flash puts aside.
class ColourShows {
public:
    // Puts the colours aside; the number names the show.
    std::size_t begin(Board& board, bool withHeaders);
    bool goesOn(std::size_t show) const { return show < held_.size(); }
    // Ends the show and every show started during it, innermost first, each giving its colours
    // back; nothing when the show was ended already.
    void end(Board& board, std::size_t show);
    void endAll(Board& board);
    // A cell's background as the board has it of its own, under any show painted over it: what
    // a reading that must not end the shows takes for the mark.
    Colour ownBackground(const Board& board, int cell) const;

private:
    static void giveBack(Board& board, const HeldColours& colours);
    std::vector<HeldColours> held_;
};
