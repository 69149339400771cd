// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_cards.h"

#include "board/board.h"
#include "core/text.h"
#include "core/text_file.h"

#include <QDir>

namespace {

// The first and last cell numbers an item covers, both included and counted from 1.
struct CellRange {
    int first;
    int last;
};

// Item 9 covers every cell; any other item runs from its card's position 1 to its position 25 by
// Board::cellAt, and every cell number between the two is treated as that card's.
CellRange cellsOf(int item) {
    if (item == SavedCards::kAllCards) {
        return {1, Board::kCells};
    }
    return {Board::cellAt(item, 1), Board::cellAt(item, 25)};
}

// Line i fills slot i, so missing lines at the end leave their slots Empty; a line of spaces only
// stays Empty too, and a line that numberIn reads is taken as a number before it could be kept as
// text.
SavedCards::Slots slotsFrom(const QList<QByteArray>& lines) {
    SavedCards::Slots saved;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Control characters are read as they are written: left out.
        const QByteArray line = withoutControlCharacters(lines.at(i));
        SavedCards::Slot& slot = saved.at(static_cast<std::size_t>(i));
        if (const auto number = numberIn(line)) {
            slot.kind = SavedCards::Slot::Kind::Number;
            slot.number = *number;
        } else if (!trimSpaces(QByteArrayView(line)).isEmpty()) {
            slot.kind = SavedCards::Slot::Kind::Text;
            // The cleaned line is kept untrimmed, so its spaces are written back as they were.
            slot.text = line;
        }
    }
    return saved;
}

// Turns a cell number counted from 1 into the array index; at() throws rather than reach past the
// 200 slots. It is a template so that the same code serves const and non-const slots.
template <typename SlotArray> auto& slotOf(SlotArray& saved, int cell) {
    return saved.at(static_cast<std::size_t>(cell - 1));
}
} // namespace

SavedCards::SavedCards(const QString& dataFolder)
    : path_(QDir(dataFolder).filePath(kSavedCardsFileName)) {}

// Both overloads take at most Board::kCells lines and kMaxBytes bytes, whatever the source holds.
SavedCards::Slots SavedCards::readSlots(const QString& path) {
    return slotsFrom(readTextFile(path, Board::kCells, kMaxBytes));
}

SavedCards::Slots SavedCards::readSlots(QIODevice& device) {
    return slotsFrom(readTextLines(device, Board::kCells, kMaxBytes));
}

// Every slot gives exactly one line, an Empty one an empty line, so line i always reads back into
// slot i; text loses its control characters again so that a line break in it cannot shift the
// slots after it.
QByteArray SavedCards::slotsBytes(const Slots& saved) {
    QByteArray bytes;
    for (const Slot& slot : saved) {
        if (slot.kind == Slot::Kind::Number) {
            bytes += QByteArray::number(slot.number);
        } else if (slot.kind == Slot::Kind::Text) {
            bytes += withoutControlCharacters(slot.text);
        }
        bytes += "\r\n";
    }
    return bytes;
}

// A free spot saved as 99, an Empty or Text slot, or any number outside 1..75 leaves its cell's
// number as it is.
void SavedCards::restoreCells(const Slots& saved, Board& board, int item) {
    const CellRange range = cellsOf(item);
    for (int cell = range.first; cell <= range.last; ++cell) {
        const Slot& slot = slotOf(saved, cell);
        if (slot.kind == Slot::Kind::Number && slot.number > 0 && slot.number < 76) {
            board.cell(cell).number = slot.number;
        }
    }
}

// Reads the file fresh, replaces only the item's slots and writes all of them back.
SavedCards::SaveResult SavedCards::save(const Board& board, int item) const {
    const CellRange range = cellsOf(item);
    bool cutShort = false;
    const QList<QByteArray> lines = readTextFile(path_, Board::kCells, kMaxBytes, &cutShort);
    // The slots past the bound could not be read, and a save writes every slot it keeps: it would
    // empty those. Reading on instead would let any file, however large, cost its size in memory,
    // and no file this program writes comes near the bound.
    const qsizetype firstUnread = lines.size() + 1;
    // The save may go on only when its range starts at or before the first unread slot and ends at
    // the last cell, so that it overwrites every slot that was not read. Example: with 150 lines
    // read and the file cut short, saving all cards (1..200) writes every slot, while saving card
    // 1 gives TooLarge.
    if (cutShort && (firstUnread < range.first || range.last < Board::kCells)) {
        return SaveResult::TooLarge;
    }
    Slots saved = slotsFrom(lines);
    for (int cell = range.first; cell <= range.last; ++cell) {
        const int value = board.cellValue(cell);
        // A value of 0, the free spot, is stored as 99, which restoreCells then skips; any text
        // that was in the slot is dropped.
        slotOf(saved, cell) = Slot{Slot::Kind::Number, value == 0 ? 99 : value, {}};
    }
    return writeTextFile(path_, slotsBytes(saved)) ? SaveResult::Saved : SaveResult::NotWritten;
}

// No state is kept between calls: each restore reads the file as it is now.
void SavedCards::restore(Board& board, int item) const {
    restoreCells(readSlots(path_), board, item);
}
