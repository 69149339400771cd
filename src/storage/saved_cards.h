// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class Board;
class QIODevice;

inline const QString kSavedCardsFileName = QStringLiteral("VOVodav.sav");

// The file of saved cards: 200 slots, one a cell, that the numbers of one card or all eight are
// saved into and put back from.
class SavedCards {
public:
    // Far more than 200 real lines ever take, yet quick to read whatever the file holds.
    static constexpr qsizetype kMaxBytes = 1024 * 1024;
    // Item 1..8 of the menus is a card, 9 all cards.
    static constexpr int kAllCards = 9;

    enum class SaveResult {
        Saved,
        // The file is larger than kMaxBytes and holds slots past what could be read, which a
        // save would empty; nothing was written.
        TooLarge,
        // The file could not be written; the one before is unchanged.
        NotWritten,
    };

    // One line of the file: nothing, a number, or text put there by hand, which is kept as it
    // was (but for control characters) when other cards are saved and never reaches a card.
    struct Slot {
        enum class Kind { Empty, Number, Text };
        Kind kind = Kind::Empty;
        int number = 0;
        QByteArray text;
        bool operator==(const Slot&) const = default;
    };
    using Slots = std::array<Slot, 200>;

    explicit SavedCards(const QString& dataFolder);

    // Writes the numbers of the item's cells into their slots, the free spot as 99, and keeps
    // every other slot as it was.
    SaveResult save(const Board& board, int item) const;
    // Puts the item's saved numbers back on the board.
    void restore(Board& board, int item) const;
    const QString& path() const { return path_; }

    // A missing file, or one that is no regular file, reads as empty slots.
    static Slots readSlots(const QString& path);
    static Slots readSlots(QIODevice& device);
    // 200 lines in code page 1252, each ended by CR LF.
    static QByteArray slotsBytes(const Slots& saved);
    // Puts the numbers 1..75 of the item's slots on its cells; only the numbers change.
    static void restoreCells(const Slots& saved, Board& board, int item);

private:
    QString path_;
};
