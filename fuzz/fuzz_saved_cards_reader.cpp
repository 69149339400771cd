// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a saved-cards file: reading must neither crash nor hang, only numbers 1..75 may
// reach a card, and a save must write back every slot it does not cover as it was.
#include "fuzz_support.h"

#include "board/board.h"
#include "storage/saved_cards.h"

#include <QBuffer>

namespace {
SavedCards::Slots read(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return SavedCards::readSlots(buffer);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SavedCards::Slots saved = read(fuzzBytes(data, size));
    for (const SavedCards::Slot& slot : saved) {
        using Kind = SavedCards::Slot::Kind;
        FUZZ_CHECK(slot.kind == Kind::Text || slot.text.isEmpty());
        FUZZ_CHECK(slot.kind != Kind::Text || slot.text.count(' ') < slot.text.size());
        for (char c : slot.text) {
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F); // no control character
        }
    }

    // The file as a save writes it back reads as the same slots, byte for byte.
    const QByteArray written = SavedCards::slotsBytes(saved);
    FUZZ_CHECK(written.count('\n') == Board::kCells);
    FUZZ_CHECK(read(written) == saved);

    constexpr int kUntouched = -1;
    Board board;
    for (int cell = 1; cell <= Board::kCells; ++cell) {
        board.cell(cell).number = kUntouched;
    }
    SavedCards::restoreCells(saved, board, 1 + static_cast<int>(size % 9));
    for (int cell = 1; cell <= Board::kCells; ++cell) {
        const int value = board.cell(cell).number;
        FUZZ_CHECK(value == kUntouched || (value >= 1 && value <= 75));
    }
    return 0;
}
