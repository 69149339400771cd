#include "board.h"

void Board::resetCell(int n, Colour marker) {
    cell(n).background = isFreeSpot(n) ? marker : kWhite;
}
