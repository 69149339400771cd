#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class Board;
class QIODevice;
class UserInterface;

inline const QString kSavedCardsFileName = QStringLiteral("VOVodav.sav");

// Saving the numbers of one card or all eight to a file of 200 slots, and putting them back.
class SavedCards {
public:
    static const QString kConfirmTitle;
    static const QString kConfirmText;
    static const char* const kTooLargeMessage; // %1: the file, %2: the bound in MB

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

    SavedCards(Board& board, UserInterface& ui, QString dataFolder);

    // Item 1..8 is a card, 9 all cards.
    void saveCards(int item);
    void restoreCards(int item);
    const QString& path() const { return path_; }

    // A missing file, or one that is no regular file, reads as empty slots.
    static Slots readSlots(const QString& path);
    static Slots readSlots(QIODevice& device);
    // 200 lines in code page 1252, each ended by CR LF.
    static QByteArray slotsBytes(const Slots& saved);
    // Puts the numbers 1..75 of the item's slots on its cells; only the numbers change.
    static void restoreCells(const Slots& saved, Board& board, int item);

private:
    Board& board_;
    UserInterface& ui_;
    QString path_;
};
