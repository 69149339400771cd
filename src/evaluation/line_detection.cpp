#include "line_detection.h"

#include "board/board.h"

#include <array>

namespace {
constexpr std::array<int, 5> kFirstDiagonal{1, 7, 13, 19, 25};
constexpr std::array<int, 5> kSecondDiagonal{5, 9, 13, 17, 21};

bool allMarked(const Board& board, int base, const std::array<int, 5>& positions) {
    for (int p : positions) {
        if (!board.isMarked(base + p)) {
            return false;
        }
    }
    return true;
}

void paint(Board& board, int base, const std::array<int, 5>& positions, Colour colour) {
    for (int p : positions) {
        board.cell(base + p).paint = colour;
    }
}
} // namespace

void LineDetection::checkColumns(Colour line, Colour marker) {
    Board& board = board_;
    for (int c = 1; c <= Board::kCards; ++c) {
        board.card(c).lines.columns = 0;
    }
    for (int n = 1; n <= Board::kColumns; ++n) {
        const int c = (n - 1) / 5 + 1;
        if (!board.isSelected(c)) {
            continue;
        }
        bool complete = true;
        for (int cell = 5 * n - 4; cell <= 5 * n; ++cell) {
            complete = complete && board.isMarked(cell);
        }
        if (complete) {
            ++board.card(c).lines.columns;
        }
        // Every cell lies in exactly one column, so this pass alone settles the colour of each
        // mark: whatever it showed before (a broken line, the jackpot cyan, an old marker colour).
        for (int cell = 5 * n - 4; cell <= 5 * n; ++cell) {
            if (board.isMarked(cell)) {
                board.cell(cell).paint = complete ? line : marker;
            }
        }
    }
}

void LineDetection::checkRows(Colour line) {
    Board& board = board_;
    for (int c = 1; c <= Board::kCards; ++c) {
        board.card(c).lines.rows = 0;
    }
    for (int n = 1; n <= Board::kColumns; ++n) {
        const int c = (n - 1) / 5 + 1;
        const int r = (n - 1) % 5 + 1;
        if (!board.isSelected(c)) {
            continue;
        }
        const std::array<int, 5> row{r, r + 5, r + 10, r + 15, r + 20};
        const int base = Board::cellAt(c, 0);
        if (allMarked(board, base, row)) {
            ++board.card(c).lines.rows;
            paint(board, base, row, line);
        }
    }
}

void LineDetection::checkDiagonals(Colour line) {
    Board& board = board_;
    for (int c = 1; c <= Board::kCards; ++c) {
        board.card(c).lines.diagonals = 0;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        if (!board.isSelected(c)) {
            continue;
        }
        const int base = Board::cellAt(c, 0);
        const bool first = allMarked(board, base, kFirstDiagonal);
        const bool second = allMarked(board, base, kSecondDiagonal);
        board.card(c).lines.diagonals = int(first) + int(second);
        if (first) {
            paint(board, base, kFirstDiagonal, line);
        }
        if (second) {
            paint(board, base, kSecondDiagonal, line);
        }
    }
}
