/*
 * Keeps a stack of saved board colours for nested shows: begin pushes a snapshot of every cell
 * background and, when asked, every header, end pops and restores snapshots down to a given show,
 * and ownBackground reads a cell's colour from beneath all shows.
 */
#include "colour_shows.h"

std::size_t ColourShows::begin(Board& board, bool withHeaders) {
    HeldColours colours;
    colours.withHeaders = withHeaders;
    for (int h = 1; h <= Board::kHeaders; ++h) {
        colours.headers.at(static_cast<std::size_t>(h - 1)) = board.headerColour(h);
    }
    for (int n = 1; n <= Board::kCells; ++n) {
        colours.cells.at(static_cast<std::size_t>(n - 1)) = board.cell(n).background;
    }
    held_.push_back(colours);
    // The number is the stack depth before the push, so show 0 is the outermost and ending it ends
    // every show.
    return held_.size() - 1;
}

void ColourShows::end(Board& board, std::size_t show) {
    while (held_.size() > show) {
        giveBack(board, held_.back());
        held_.pop_back();
    }
}

void ColourShows::endAll(Board& board) {
    end(board, 0);
}

Colour ColourShows::ownBackground(const Board& board, int cell) const {
    // The oldest snapshot holds what the cell had before any show painted over it.
    return held_.empty() ? board.cell(cell).background
                         : held_.front().cells.at(static_cast<std::size_t>(cell - 1));
}

void ColourShows::giveBack(Board& board, const HeldColours& colours) {
    if (colours.withHeaders) {
        for (int h = 1; h <= Board::kHeaders; ++h) {
            board.headerColour(h) = colours.headers.at(static_cast<std::size_t>(h - 1));
        }
    }
    for (int n = 1; n <= Board::kCells; ++n) {
        board.cell(n).background = colours.cells.at(static_cast<std::size_t>(n - 1));
    }
}
