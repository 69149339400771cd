// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "storage/saved_cards.h"
#include "support/files.h"
#include "support/test_game.h"
#include "write_limit.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Numbers the board shows in these tests: each column of each card holds five numbers of its
// range, different on every card.
QString numberOn(int card, int position) {
    // The free spot has no number, so the board leaves its caption empty.
    if (position == Board::kFreeSpot) {
        return {};
    }
    // Column is (position-1)/5 and row is (position-1)%5; card 2, position 7 gives 15*1+1+2 = 18.
    // Since row+card runs from 1 to 12, every number stays inside its column's range of 15.
    return QString::number(15 * ((position - 1) / 5) + (position - 1) % 5 + card);
}

// Numbers of an earlier board, as a file saved in an earlier run holds them.
QByteArray earlierNumber(int card, int position) {
    if (position == Board::kFreeSpot) {
        return "99";
    }
    // Counts down from the top of each column and subtracts one more on odd cards: card 2,
    // positions 1 to 3 give 15, 14, 13. These differ from numberOn, so a restore shows up on the
    // board.
    return QByteArray::number(15 * ((position - 1) / 5) + 15 - (position - 1) % 5 - card % 2);
}

void numberBoard(Board& board) {
    // Each cell gets the number numberOn gives for its card and position.
    for (int cell = 1; cell <= Board::kCells; ++cell) {
        board.cell(cell).number =
            numberOn(Board::cardOfCell(cell), Board::positionOfCell(cell)).toInt();
    }
}

using Lines = QByteArrayList;

Lines noSlots() {
    // One empty line per cell: 200 slots, 25 for each of the 8 cards.
    return Lines(Board::kCells);
}

// The slots of these cards as this board's numbers are saved.
Lines withCards(Lines lines, std::initializer_list<int> cards) {
    for (int card : cards) {
        for (int p = 1; p <= 25; ++p) {
            const QString number = numberOn(card, p);
            // The free spot is saved as "99"; cellAt is one-based, so 1 is taken off to get the
            // list index.
            lines[Board::cellAt(card, p) - 1] = number.isEmpty() ? "99" : number.toLatin1();
        }
    }
    return lines;
}

// Fills the given cards' slots with earlierNumber, free spot included, which comes out as "99".
Lines withEarlierCards(Lines lines, std::initializer_list<int> cards) {
    for (int card : cards) {
        for (int p = 1; p <= 25; ++p) {
            lines[Board::cellAt(card, p) - 1] = earlierNumber(card, p);
        }
    }
    return lines;
}

Lines withSlots(Lines lines, std::initializer_list<std::pair<int, QByteArray>> slotTexts) {
    for (const auto& [cell, text] : slotTexts) {
        // Slot numbers are one-based, like the lines of the file.
        lines[cell - 1] = text;
    }
    return lines;
}

QByteArray fileOf(const Lines& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        // Every line, the last one included, ends with CR LF.
        bytes += line + "\r\n";
    }
    return bytes;
}

// The board's numbers as the cells show them.
QStringList captions(const Board& board) {
    QStringList list;
    for (int cell = 1; cell <= Board::kCells; ++cell) {
        // Built from each cell's number through cellCaption, exactly as the board shows it.
        list << cellCaption(board.cell(cell).number);
    }
    return list;
}

// The captions of the numbered board with the given cells changed ("cell=caption").
QStringList boardWith(const QStringList& changes) {
    QStringList list;
    for (int cell = 1; cell <= Board::kCells; ++cell) {
        // Starts from the captions numberBoard gives; the free spot stays empty.
        list << numberOn(Board::cardOfCell(cell), Board::positionOfCell(cell));
    }
    for (const QString& change : changes) {
        // "26=15" splits into the cell 26 and the caption 15, which replaces list index 25.
        const auto parts = change.split(u'=');
        list[parts.at(0).toInt() - 1] = parts.at(1);
    }
    return list;
}

QStringList earlierCardsOnBoard(std::initializer_list<int> cards) {
    QStringList changes;
    for (int card : cards) {
        for (int p = 1; p <= 25; ++p) {
            // The free spot is skipped: its saved "99" is outside 1 to 75, so a restore leaves
            // that cell's empty caption as it was.
            if (p != Board::kFreeSpot) {
                changes << QStringLiteral("%1=%2")
                               .arg(Board::cellAt(card, p))
                               .arg(QString::fromLatin1(earlierNumber(card, p)));
            }
        }
    }
    return changes;
}

// Carriage returns separate the lines of the question.
const QString kQuestion =
    QStringLiteral("This will overwrite ALL the cards you have saved previously\r"
                   "including any you may have saved individually.\r"
                   "Do you want to continue ?");

// A game started with the numbers of numberOn on its board.
struct CardsGame {
    // Once started, the board shows numberOn on every cell.
    CardsGame() {
        t.start();
        numberBoard(t.board());
    }
    // The saved-cards file lives in the test game's data folder.
    QString filePath() const { return t.dataPath(kSavedCardsFileName); }
    TestGame t;
};
} // namespace

class SavedCardsTest : public QObject {
    Q_OBJECT
private slots:
    // Card 2 occupies slots 26 to 50; slot 38 is its position 13, the free spot, saved as "99".
    // Every other slot stays empty.
    void savingCard2WithoutFileWrites200Lines() {
        CardsGame g;
        g.t.game().saveCards(2);
        // The final CR LF leaves one empty piece after splitting on '\n', hence 201 pieces.
        const Lines lines = contents(g.filePath()).split('\n');
        QCOMPARE(lines.size(), 201); // 200 lines, each ended by CR LF
        QCOMPARE(lines.last(), QByteArray());
        for (int i = 1; i <= 200; ++i) {
            // chopped(1) drops the CR that is left at the end of each piece.
            const QByteArray line = lines.at(i - 1).chopped(1);
            QVERIFY(lines.at(i - 1).endsWith('\r'));
            if (i == 38) {
                QCOMPARE(line, QByteArray("99"));
            } else if (i >= 26 && i <= 50) {
                QCOMPARE(line, numberOn(2, i - 25).toLatin1());
            } else {
                QCOMPARE(line, QByteArray());
            }
        }
        // Saving a single card asks nothing and shows no message.
        QVERIFY(g.t.ui.questions.empty());
        QVERIFY(g.t.ui.messages.empty());
    }

    void saveKeepsTheOtherSlots_data() {
        // A null array means no file is written before saving; an empty one would be written as a
        // zero-byte file.
        QTest::addColumn<QByteArray>("before"); // null: no file
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QByteArray>("after");

        // Card 2 as an earlier run saved it.
        const QByteArray card2Saved = fileOf(withEarlierCards(noSlots(), {2}));
        QTest::newRow("card 2, no file")
            << QByteArray() << 2 << false << fileOf(withCards(noSlots(), {2}));
        QTest::newRow("card 5 after card 2")
            << card2Saved << 5 << false << fileOf(withCards(withEarlierCards(noSlots(), {2}), {5}));
        // Saving card 2 again replaces its earlier slots with the board's numbers.
        QTest::newRow("card 2 again")
            << card2Saved << 2 << false << fileOf(withCards(noSlots(), {2}));
        // Item 9 is all cards; answering No leaves the file byte for byte as it was.
        QTest::newRow("all cards, answered No") << card2Saved << 9 << false << card2Saved;
        QTest::newRow("all cards, answered No, no file")
            << QByteArray() << 9 << false << QByteArray("(no file)");
        // Yes rewrites all eight cards, so the earlier card 2 is replaced as well.
        QTest::newRow("all cards, answered Yes")
            << card2Saved << 9 << true << fileOf(withCards(noSlots(), {1, 2, 3, 4, 5, 6, 7, 8}));
        // The three lines of the short file, the last one without a line end, stay in slots 1 to
        // 3; the rest are padded with empty lines up to 200.
        QTest::newRow("card 8 over a short file")
            << QByteArray("7\r\n8\r\n9") << 8 << false
            << fileOf(withCards(withSlots(noSlots(), {{1, "7"}, {2, "8"}, {3, "9"}}), {8}));
        // With line-feed ends the empty second line stays an empty slot, and the output uses CR
        // LF.
        QTest::newRow("card 8 over line feeds only")
            << QByteArray("7\n\n9\n") << 8 << false
            << fileOf(withCards(withSlots(noSlots(), {{1, "7"}, {3, "9"}}), {8}));
        // Per the expected result: " 12 " becomes "12" and a slot of spaces only becomes empty,
        // while " seven ", "12.5", "0", "80" and the eleven-digit number are kept as written; the
        // NUL is dropped from slot 2.
        QTest::newRow("hand-edited slots are kept as they were")
            << fileOf(withSlots(noSlots(), {{1, " seven "},
                                            {2, QByteArray("\0\xFF 12abc", 8)},
                                            {3, "99999999999"},
                                            {4, "12.5"},
                                            {5, " 12 "},
                                            {6, "   "},
                                            {7, "0"},
                                            {8, "80"}}))
            << 2 << false
            << fileOf(withCards(withSlots(noSlots(), {{1, " seven "},
                                                      {2, QByteArray("\xFF 12abc")}, // no NUL
                                                      {3, "99999999999"},
                                                      {4, "12.5"},
                                                      {5, "12"},
                                                      {7, "0"},
                                                      {8, "80"}}),
                                {2}));
        // Tab, \x01, DEL and \x1A are removed; slot 3 held nothing else, so it ends up empty.
        QTest::newRow("control characters of hand-edited slots are left out")
            << fileOf(withSlots(noSlots(), {{1, "\tseven\x01"}, {3, "\x7F\x1A"}})) << 2 << false
            << fileOf(withCards(withSlots(noSlots(), {{1, "seven"}}), {2}));
        // The 201st line is not written back; the file ends after slot 200.
        QTest::newRow("lines past the 200th are dropped")
            << fileOf(withEarlierCards(noSlots(), {8})) + "extra\r\n"
            << 1 << false << fileOf(withCards(withEarlierCards(noSlots(), {8}), {1}));
    }
    void saveKeepsTheOtherSlots() {
        QFETCH(QByteArray, before);
        QFETCH(int, item);
        QFETCH(bool, answer);
        QFETCH(QByteArray, after);
        CardsGame g;
        if (!before.isNull()) {
            writeFile(g.filePath(), before);
        }
        // The single scripted answer is used only by the confirmation that item 9 asks.
        g.t.ui.yesNoAnswers = {answer};
        g.t.game().saveCards(item);
        QCOMPARE(contents(g.filePath()), after);
        if (item == 9) {
            QCOMPARE(g.t.ui.questions.size(), std::size_t(1));
            QCOMPARE(g.t.ui.questions[0].text, kQuestion);
            QCOMPARE(g.t.ui.questions[0].title, QStringLiteral("Confirm Save"));
        } else {
            QVERIFY(g.t.ui.questions.empty());
        }
        QVERIFY(g.t.ui.messages.empty());
        // Saving never changes what the board shows.
        QCOMPARE(captions(g.t.board()), boardWith({}));
    }

    // A save read the first megabyte only and wrote every slot past it empty: the text of slot 200
    // vanished. A save that would do so is refused; one that covers every slot it cannot read
    // goes ahead.
    void saveNeverEmptiesSlotsPastWhatItCanRead_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("after"); // when not refused

        // One mebibyte, the read bound that the refusal message calls 1 MB.
        constexpr qsizetype kBound = 1024 * 1024;
        // Slot 150 alone fills the bound, so slot 200 lies beyond what is read; saving card 2
        // would blank it, so the save is refused.
        QTest::newRow("card 2, slot 200 past the first megabyte")
            << fileOf(withSlots(withEarlierCards(noSlots(), {2}),
                                {{150, QByteArray(kBound, 'x')}, {200, "keep me"}}))
            << 2 << true << QByteArray();
        // A single 10 MB line leaves no slot after the first readable, so saving one card would
        // lose data.
        QTest::newRow("card 3, 10 MB without a line end")
            << QByteArray(10 << 20, '7') << 3 << true << QByteArray();
        // All cards replace every one of the 200 slots, so nothing that could not be read is lost,
        // and the oversized file is overwritten.
        QTest::newRow("all cards replace every slot")
            << QByteArray(10 << 20, '7') << 9 << false
            << fileOf(withCards(noSlots(), {1, 2, 3, 4, 5, 6, 7, 8}));
        // Slot 175 ends 50 bytes before the bound, so only card 8's slots lie past it.
        const QByteArray longText(kBound - 174 * 2 - 2 - 50, 'x');
        // Slots 1 to 174 are empty lines of 2 bytes each (348 bytes); slot 175's text plus its CR
        // LF then ends at kBound - 50, leaving card 8's slots 176 to 200 past the bound.
        QTest::newRow("card 8, only its own slots past the first megabyte")
            << fileOf(withSlots(withEarlierCards(noSlots(), {8}), {{175, longText}})) << 8 << false
            << fileOf(withCards(withSlots(noSlots(), {{175, longText}}), {8}));
        // Card 7 takes slots 151 to 175, but card 8's slots past the bound would be written empty,
        // so this save is refused.
        QTest::newRow("card 7, card 8's slots past the first megabyte")
            << fileOf(withSlots(withEarlierCards(noSlots(), {8}), {{175, longText}})) << 7 << true
            << QByteArray();
    }
    void saveNeverEmptiesSlotsPastWhatItCanRead() {
        QFETCH(QByteArray, before);
        QFETCH(int, item);
        QFETCH(bool, refused);
        QFETCH(QByteArray, after);
        CardsGame g;
        writeFile(g.filePath(), before);
        // Yes lets the item 9 row reach the write.
        g.t.ui.yesNoAnswers = {true};
        g.t.game().saveCards(item);
        if (!refused) {
            QCOMPARE(contents(g.filePath()), after);
            QVERIFY(g.t.ui.messages.empty());
            return;
        }
        // A refused save leaves the file byte for byte as it was.
        QVERIFY(contents(g.filePath()) == before);
        // Exactly one message, naming the file with native separators.
        QCOMPARE(g.t.ui.messages.size(), std::size_t(1));
        QCOMPARE(g.t.ui.messages[0].text,
                 QStringLiteral("Your cards were not saved: the file %1 is larger than 1 MB, and "
                                "saving would lose what lies beyond.\r"
                                "The cards saved before are unchanged.")
                     .arg(QDir::toNativeSeparators(g.filePath())));
        QCOMPARE(g.t.ui.messages[0].title, kAppTitle);
    }

    // Cell 1 reading 0 must be saved as "99", like a free spot, while cell 2's 7 is saved as is.
    void cellsReadingZeroAreSavedAs99() {
        CardsGame g;
        g.t.board().cell(1).number = 0;
        g.t.board().cell(2).number = 7;
        g.t.game().saveCards(1);
        const Lines lines = contents(g.filePath()).split('\n');
        QCOMPARE(lines.at(0), QByteArray("99\r"));
        QCOMPARE(lines.at(1), QByteArray("7\r"));
        // Slot 13 is card 1's free spot, which is also saved as "99".
        QCOMPARE(lines.at(12), QByteArray("99\r"));
    }

    void restorePutsBackOnlyNumbers1To75_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("changes");

        // Card 3's slots are empty in this file, so the board keeps every number.
        QTest::newRow("card 3 from a file with only card 2")
            << fileOf(withEarlierCards(noSlots(), {2})) << 3 << QStringList();
        QTest::newRow("card 2 from a file with card 2")
            << fileOf(withEarlierCards(noSlots(), {2})) << 2 << earlierCardsOnBoard({2});
        QTest::newRow("all cards from a file with cards 2 and 5")
            << fileOf(withEarlierCards(noSlots(), {2, 5})) << 9 << earlierCardsOnBoard({2, 5});
        // The first 125 slots cover cards 1 to 5 only; card 6's slots 126 to 150 are missing, so
        // nothing changes.
        QTest::newRow("card 6, whose slots lie past the end of a short file")
            << fileOf(withEarlierCards(noSlots(), {6}).mid(0, 125)) << 6 << QStringList();
        // Only slots 26 to 28 are present, holding earlierNumber's 15, 14 and 13; the rest of card
        // 2 stays.
        QTest::newRow("card 2 from a file ending inside it")
            << fileOf(withEarlierCards(noSlots(), {2}).mid(0, 28)) << 2
            << QStringList{"26=15", "27=14", "28=13"};
        // Of these, only " 75 " (trimmed), "1" and "+7" read as a whole number from 1 to 75; the
        // others are passed over, leaving their cells unchanged.
        QTest::newRow("slots of 0, 80, 99, -3, text and nothing are passed over")
            << fileOf(withSlots(noSlots(), {{26, "0"},
                                            {27, "80"},
                                            {28, "99"},
                                            {29, "-3"},
                                            {30, "seven"},
                                            {31, ""},
                                            {32, " 75 "},
                                            {33, "1"},
                                            {34, "12abc"},
                                            {35, "+7"},
                                            {36, "76"}}))
            << 2 << QStringList{"32=75", "33=1", "35=7"};
        QTest::newRow("no file") << QByteArray() << 9 << QStringList();
        // Binary bytes and a single 10 MB line produce no number in any slot and no message.
        QTest::newRow("binary bytes")
            << QByteArray("\0\x01\x02\r\n\xFF\xFE", 7) << 9 << QStringList();
        QTest::newRow("10 MB without a line end")
            << QByteArray(10 << 20, '7') << 9 << QStringList();
    }
    void restorePutsBackOnlyNumbers1To75() {
        QFETCH(QByteArray, file);
        QFETCH(int, item);
        QFETCH(QStringList, changes);
        CardsGame g;
        if (!file.isNull()) {
            writeFile(g.filePath(), file);
        }
        g.t.game().restoreCards(item);
        QCOMPARE(captions(g.t.board()), boardWith(changes));
        QVERIFY(g.t.ui.messages.empty());
        if (!file.isNull()) {
            // Restoring only reads: the file keeps its bytes.
            QCOMPARE(contents(g.filePath()), file);
        }
    }

    // Registration, selection and marks must all survive a restore; only the numbers may change.
    void restoreOntoARegisteredMarkedCardChangesOnlyNumbers() {
        CardsGame g;
        writeFile(g.filePath(), fileOf(withEarlierCards(noSlots(), {2})));
        g.t.board().card(2).registration = {true, 0};
        g.t.board().card(2).selected = true;
        g.t.mark(2, {1, 2, 3});
        // Colours are recorded before restoring so that each cell can be compared with itself
        // afterwards.
        QList<Colour> backgrounds;
        for (int cell = 1; cell <= Board::kCells; ++cell) {
            backgrounds << g.t.board().cell(cell).colour();
        }

        g.t.game().restoreCards(2);

        QCOMPARE(captions(g.t.board()), boardWith(earlierCardsOnBoard({2})));
        for (int cell = 1; cell <= Board::kCells; ++cell) {
            QCOMPARE(g.t.board().cell(cell).colour(), backgrounds.at(cell - 1));
        }
        QCOMPARE(g.t.board().card(2).registration, (CardRegistration{true, 0}));
        QVERIFY(g.t.board().card(2).selected);
    }

    // Card 1 is saved to slots 1 to 25, then dragged onto card place 2.
    void restoreGoesByCardPlace() {
        CardsGame g;
        g.t.game().saveCards(1);
        g.t.game().startDrag(1);
        g.t.game().dropOnCell(Board::cellAt(2, 7));
        // After the drag, place 1 shows card 2's numbers.
        QCOMPARE(cellCaption(g.t.board().cell(Board::cellAt(1, 1)).number), numberOn(2, 1));
        // Item 1 restores slots 1 to 25 to place 1, whatever card sits there now; place 2 still
        // holds the card 1 that the drag moved.
        g.t.game().restoreCards(1);
        for (int p = 1; p <= 25; ++p) {
            QCOMPARE(cellCaption(g.t.board().cell(Board::cellAt(1, p)).number), numberOn(1, p));
            QCOMPARE(cellCaption(g.t.board().cell(Board::cellAt(2, p)).number), numberOn(1, p));
        }
    }

    // A save that cannot be written says so, and the cards saved before stay as they were.
    void failedSaveTellsAndKeepsTheOldFile_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("data folder gone") << "data folder gone";
        QTest::newRow("a folder in the file's place") << "a folder in the file's place";
        QTest::newRow("disk full midway") << "disk full midway";
    }
    void failedSaveTellsAndKeepsTheOldFile() {
        QFETCH(QString, failure);
        CardsGame g;
        const QByteArray old = fileOf(withEarlierCards(noSlots(), {2}));
        writeFile(g.filePath(), old);
        // The limit is set only for the disk-full row, and it is reset right after the save so
        // that the checks below read freely.
        std::optional<WriteLimit> limit;
        if (failure == QLatin1String("data folder gone")) {
            // Removing the data folder leaves nowhere to write.
            QVERIFY(g.t.dataDir.remove());
        } else if (failure == QLatin1String("a folder in the file's place")) {
            QVERIFY(QFile::remove(g.filePath()));
            QVERIFY(QDir(g.t.dataDir.path()).mkdir(kSavedCardsFileName));
        } else {
            limit.emplace(100);
        }
        // Yes to the overwrite question, so the write is actually attempted.
        g.t.ui.yesNoAnswers = {true};
        g.t.game().saveCards(9);
        limit.reset();

        QCOMPARE(g.t.ui.messages.size(), std::size_t(1));
        QCOMPARE(g.t.ui.messages[0].text,
                 QStringLiteral("Your cards were not saved: the file %1 could not be written.\r"
                                "The cards saved before are unchanged.")
                     .arg(QDir::toNativeSeparators(g.filePath())));
        QCOMPARE(g.t.ui.messages[0].title, kAppTitle);
        // Only this row leaves the old file in place, so only here can its bytes and the absence
        // of temporary files be checked.
        if (failure == QLatin1String("disk full midway")) {
            QCOMPARE(contents(g.filePath()), old);
            QCOMPARE(QDir(g.t.dataDir.path()).entryList(QDir::Files),
                     QStringList{kSavedCardsFileName});
        }
    }
};

QTEST_GUILESS_MAIN(SavedCardsTest)
#include "test_saved_cards.moc"
