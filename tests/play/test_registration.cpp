// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "support/test_game.h"

#include <QSet>
#include <QTest>

namespace {
// The colours a flash may paint: eighteen entries, 0xFFFF80 twice.
const QSet<Colour> kFlashColours = {0x0000FF, 0x00C000, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00,
                                    0x00FF00, 0xC000C0, 0x0080FF, 0xFFFF80, 0xFFFFFF, 0x808080,
                                    0x80FF80, 0xC0C0FF, 0x80FFFF, 0xFF80FF, 0xC0E0FF};

// Writes 25 numbers into positions 1 to 25 of one card; the list must hold at least 25 entries or
// at() fails. In both calls below the thirteenth entry is 0.
void setCard(Board& board, int card, const QList<int>& numbers) {
    for (int p = 1; p <= 25; ++p) {
        board.cell(Board::cellAt(card, p)).number = numbers.at(p - 1);
    }
}

// Formats each sent message as "target | message"; a host of "Sam " gives "Sam  | ..." with two
// spaces.
QStringList sentMessages(const TestGame& t) {
    QStringList out;
    for (const SentMessage& s : t.bridge.sent) {
        out << QString::fromLatin1(s.target + " | " + s.message);
    }
    return out;
}
} // namespace

class RegistrationTest : public QObject {
    Q_OBJECT
private slots:
    // Each message is "Bingo " followed by the 25 numbers as two digits each (3 gives "03", 0
    // gives "00"): 6 + 50 = 56 characters. Card 1's message goes first although card 4 was ticked
    // first, and the host box's trailing space stays in the target.
    void eachSelectedCardSendsBingoAndFiftyDigitsInCardOrder() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam ");
        setCard(t.board(), 1, {3,  14, 7,  1,  12, 16, 30, 22, 19, 25, 31, 45, 0,
                               40, 33, 46, 60, 52, 49, 55, 61, 75, 70, 66, 68});
        setCard(t.board(), 4, {5,  6,  9,  10, 11, 17, 18, 20, 21, 23, 32, 34, 0,
                               36, 37, 47, 48, 50, 51, 53, 62, 63, 64, 65, 67});
        t.board().card(4).selected = true;
        t.board().card(1).selected = true;
        t.game().registerSelectedCards();

        // Sent first; the cards count as registered once the flash is over.
        const std::size_t sentBeforeFlash = t.bridge.sent.size();
        QVERIFY(t.game().shows().flash);
        QVERIFY(!t.board().isRegistered(1));
        // Runs the pending timers until the flash is over, which is when the cards count as
        // registered.
        t.finishPauses();

        QCOMPARE(sentMessages(t),
                 (QStringList{"Sam  | Bingo 03140701121630221925314599403346605249556175706668",
                              "Sam  | Bingo 05060910111718202123323499363747485051536263646567"}));
        QCOMPARE(t.bridge.sent[0].message.size(), 56);
        QCOMPARE(sentBeforeFlash, std::size_t(2));
        QCOMPARE(t.board().card(1).registration, (CardRegistration{true, 0}));
        QCOMPARE(t.board().card(4).registration, (CardRegistration{true, 0}));
        // The host box receives focus at least once during the registration.
        QVERIFY(t.ui.focusHostBoxCount > 0);
    }

    // A host box holding only spaces counts as blank. The chat line "Your host is Sam" fills it
    // with "Sam", trimmed, and that name is used as the send target.
    void blankHostBoxIsFilledFromTheChatBeforeSending() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("  ");
        t.bridge.chatText = "Sam: Your host is Sam\r\n";
        t.board().card(2).selected = true;
        t.game().registerSelectedCards();
        QCOMPARE(t.chat().hostName, QStringLiteral("Sam"));
        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.bridge.sent[0].target, QByteArray("Sam"));
    }

    // One row has a bridge but no host in either the box or the chat; the other has no bridge at
    // all. Each row expects its own message.
    void registrationThatCannotReachAHostChangesNothing_data() {
        QTest::addColumn<bool>("withBridge");
        QTest::addColumn<QString>("message");
        QTest::newRow("no host in the box or the chat") << true << ChatSession::kNoHostMessage;
        QTest::newRow("no bridge") << false << ChatSession::kNoBridgeMessage;
    }

    // Regression: the cards went to an empty name (or nowhere) and were captioned "Reg'd" after a
    // flash, with not a word to the player.
    void registrationThatCannotReachAHostChangesNothing() {
        QFETCH(bool, withBridge);
        QFETCH(QString, message);
        // withBridge false builds the game without a bridge, so start() already shows a message,
        // which is cleared before the check.
        TestGame t(withBridge);
        t.start();
        t.ui.messages.clear(); // the start-up message without a bridge
        // A chat line that names no host.
        t.bridge.chatText = "Ann: hi\r\n";
        t.board().card(2).selected = true;
        // Card 5 was registered earlier; a failed registration must leave it as it was.
        t.board().card(5).registration = {true, 0};

        t.game().registerSelectedCards();

        QVERIFY(t.bridge.sent.empty());
        QVERIFY(!t.game().shows().flash);
        // No timer runs, so no flash or pause was started.
        QVERIFY(!t.clock.anyTimerRuns());
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, message);
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.board().card(2).registration, (CardRegistration{}));
        QCOMPARE(t.board().card(5).registration, (CardRegistration{true, 0}));
    }

    // Card 4, ticked while the flash runs, was never sent, so it stays unregistered even though it
    // is ticked when the flash ends.
    void aCardTickedDuringTheFlashWasNotHandedOverAndIsNotCaptioned() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.board().card(1).selected = true;
        t.game().registerSelectedCards();
        t.game().tickCard(4, true);
        t.finishPauses();

        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        QCOMPARE(t.board().card(1).registration, (CardRegistration{true, 0}));
        QCOMPARE(t.board().card(4).registration, (CardRegistration{}));
        QVERIFY(t.ui.messages.empty());
    }

    void onlyCardsHandedOverAreCaptionedAndOneMessageNamesTheRest_data() {
        // Counted among the selected cards 1, 3 and 6: 4 means the chat never refuses.
        QTest::addColumn<int>("busyFrom"); // the first of the selected cards the chat refuses
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("message"); // empty: none
        // The \r breaks the message onto a second line.
        const QString tail = QStringLiteral(" did not reach the host: the chat stayed busy.\r"
                                            "Please register again in a moment.");
        QTest::newRow("every card handed over")
            << 4 << QStringList{"# 1 Reg'd", "# 3 Reg'd", "# 6 Reg'd"} << QString();
        QTest::newRow("the last card refused")
            << 3 << QStringList{"# 1 Reg'd", "# 3 Reg'd", "Select Card 6"}
            << "The registration of card 6" + tail;
        QTest::newRow("the second card refused")
            << 2 << QStringList{"# 1 Reg'd", "Select Card 3", "Select Card 6"}
            << "The registration of cards 3 and 6" + tail;
        QTest::newRow("the first card refused")
            << 1 << QStringList{"Select Card 1", "Select Card 3", "Select Card 6"}
            << "The registration of cards 1, 3 and 6" + tail;
    }

    // Regression: cards that never left were captioned "Reg'd", and a busy chat gave one box per
    // card.
    void onlyCardsHandedOverAreCaptionedAndOneMessageNamesTheRest() {
        QFETCH(int, busyFrom);
        QFETCH(QStringList, captions);
        QFETCH(QString, message);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        for (int c : {1, 3, 6}) {
            t.board().card(c).selected = true;
        }
        // Once the refused card's message comes, the chat stays busy.
        QList<QByteArray> cardsOffered;
        // Called on each exchange with the bridge. It records each distinct card message, so a
        // resend of the same message is not counted twice. Once busyFrom messages have been seen,
        // every exchange pushes the status "6", which keeps the chat busy. With busyFrom 2: card 1
        // is recorded (1), then card 3 is recorded (2) and from then on "6" is pushed; card 6 is
        // never offered.
        t.bridge.onCommunicate = [&] {
            const QByteArray offered = t.bridge.sent.back().message;
            if (!cardsOffered.contains(offered)) {
                cardsOffered << offered;
            }
            if (cardsOffered.size() >= busyFrom) {
                t.bridge.statuses.push_back("6");
            }
        };
        t.game().registerSelectedCards();
        QVERIFY(t.game().shows().flash);
        t.finishPauses();

        // The cards after a refused one are not offered: each would hold the window as long.
        QCOMPARE(cardsOffered.size(), std::min(busyFrom, 3));
        QCOMPARE((QStringList{checkBoxCaption(1, t.board().card(1).registration),
                              checkBoxCaption(3, t.board().card(3).registration),
                              checkBoxCaption(6, t.board().card(6).registration)}),
                 captions);
        // Card 2 was never ticked and stays unregistered in every row.
        QCOMPARE(t.board().card(2).registration, (CardRegistration{}));
        if (message.isEmpty()) {
            QVERIFY(t.ui.messages.empty());
        } else {
            QCOMPARE(t.ui.messages.size(), std::size_t(1));
            QCOMPARE(t.ui.messages[0].text, message);
            QCOMPARE(t.ui.messages[0].title, kAppTitle);
        }
    }

    // Nothing is ticked, so nothing is sent, yet the flash still runs and clears every
    // registration, {true, 7} included.
    void noCardSelectedSendsNothingButFlashesAndUnregistersEveryCard() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.board().card(2).registration = {true, 0};
        t.board().card(5).registration = {true, 7};
        int flashes = 0;
        // Counts each check during which a flash is shown with more than one colour across its
        // cells; the bool adds 0 or 1.
        const auto countFlash = [&] {
            const auto& flash = t.game().shows().flash;
            flashes += flash && QSet<Colour>(flash->cells.begin(), flash->cells.end()).size() > 1;
        };

        t.game().registerSelectedCards();
        countFlash();
        t.finishPauses(countFlash);

        QVERIFY(t.bridge.sent.empty());
        QVERIFY(flashes > 0);
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(t.board().card(c).registration, (CardRegistration{}));
        }
    }

    // Card 2, registered in the first round, is unticked before the second; that round sends only
    // card 1's message and clears card 2.
    void cardUnselectedSinceLastRegistrationBecomesUnregistered() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.board().card(1).selected = true;
        t.board().card(2).selected = true;
        t.game().registerSelectedCards();
        t.finishPauses();
        QCOMPARE(t.board().card(2).registration, (CardRegistration{true, 0}));

        t.board().card(2).selected = false;
        t.bridge.sent.clear();
        t.game().registerSelectedCards();
        t.finishPauses();

        QCOMPARE(t.bridge.sent.size(), std::size_t(1));
        // The one message begins with cell 1's number written as two digits, which shows it is
        // card 1's.
        QVERIFY(t.bridge.sent[0].message.startsWith(
            "Bingo " + QByteArray::number(t.board().cell(1).number).rightJustified(2, '0')));
        QCOMPARE(t.board().card(1).registration, (CardRegistration{true, 0}));
        QCOMPARE(t.board().card(2).registration, (CardRegistration{}));
    }

    // noteFlash records each distinct frame of header and cell colours and checks B header 3 on
    // every step. Exactly three frames must appear, each with at least 12 distinct colours, all
    // taken from kFlashColours.
    void flashShowsAMixOfTableColoursThreeTimesAndLeavesTheBHeaders() {
        TestGame t;
        t.start();
        t.board().bHeaderColour(3) = 0x123456;
        std::vector<std::vector<Colour>> flashes;
        bool bHeaderKept = true;
        const auto noteFlash = [&] {
            const auto& flash = t.game().shows().flash;
            if (!flash) {
                return;
            }
            std::vector<Colour> shown(flash->headers.begin(), flash->headers.end());
            shown.insert(shown.end(), flash->cells.begin(), flash->cells.end());
            if (flashes.empty() || flashes.back() != shown) {
                flashes.push_back(shown);
            }
            bHeaderKept = bHeaderKept && t.board().bHeaderColour(3) == 0x123456;
        };

        t.game().registerSelectedCards();
        noteFlash();
        t.finishPauses(noteFlash);

        QVERIFY(!t.game().shows().flash);
        QCOMPARE(flashes.size(), std::size_t(3));
        for (const auto& board : flashes) {
            const QSet<Colour> shown(board.begin(), board.end());
            QVERIFY2(shown.size() >= 12, "a flash is a mix of colours");
            // QSet::contains with a set tests for a subset, so every shown colour must be in the
            // table.
            QVERIFY(kFlashColours.contains(shown));
        }
        QVERIFY(bHeaderKept);
        QCOMPARE(t.board().bHeaderColour(3), Colour(0x123456));
    }

    // The flash put back the colours it found, and so undid whatever the player changed under it.
    void theFlashLeavesTheBoardAsItIsAndKeepsWhatChangedUnderIt() {
        TestGame t;
        t.start();
        t.mark(2, {1, 2, 3});
        paintCell(t.board().cell(Board::cellAt(4, 7)), t.settings().lineColour());
        paintCell(t.board().cell(Board::cellAt(5, 9)), kCyan);
        for (int h = 6; h <= 10; ++h) {
            t.board().headerColour(h) = 0x00C0C0;
        }
        std::vector<Colour> cellsBefore, headersBefore;
        for (int n = 1; n <= Board::kCells; ++n) {
            cellsBefore.push_back(t.board().cell(n).colour());
        }
        for (int h = 1; h <= Board::kHeaders; ++h) {
            headersBefore.push_back(t.board().headerColour(h));
        }
        t.game().registerSelectedCards();
        bool boardKept = true;
        for (int n = 1; n <= Board::kCells; ++n) {
            boardKept = boardKept && t.board().cell(n).colour() == cellsBefore.at(n - 1);
        }
        for (int h = 1; h <= Board::kHeaders; ++h) {
            boardKept = boardKept && t.board().headerColour(h) == headersBefore.at(h - 1);
        }
        // Cell 1 was white and becomes marked. Card 2's first cell was marked by t.mark and
        // becomes white again.
        t.game().pressCell(1, MouseButton::Left);
        t.game().pressCell(Board::cellAt(2, 1), MouseButton::Left);
        t.finishPauses();

        QVERIFY(t.game().shows().flash == std::nullopt);
        QVERIFY(boardKept);
        cellsBefore.at(0) = t.settings().markerColour();
        // The vector is 0-based, so the cell number minus one is its index.
        cellsBefore.at(std::size_t(Board::cellAt(2, 1) - 1)) = kWhite;
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(t.board().cell(n).colour(), cellsBefore.at(n - 1));
        }
        for (int h = 1; h <= Board::kHeaders; ++h) {
            QCOMPARE(t.board().headerColour(h), headersBefore.at(h - 1));
        }
    }

    // Regression: the cycle started during the flash read the flash's random colours as marks and
    // claimed a BINGO that was never there.
    void autoMarkStartedDuringTheFlashSeesTheBoardsOwnColours() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.state().bingoGame = QStringLiteral("1 line");
        t.game().toggleBingoAutoCall();
        t.bridge.chatText = "Sam: STARTING NEW GAME\r\n";
        for (int c = 1; c <= Board::kCards; ++c) {
            t.board().card(c).selected = true;
        }
        t.mark(3, {1, 2});
        std::vector<Colour> before;
        for (int n = 1; n <= Board::kCells; ++n) {
            before.push_back(t.board().cell(n).colour());
        }
        t.game().registerSelectedCards();
        t.game().toggleAutoMark(); // during the flash: a pass at once
        std::vector<Colour> seenByTheCycle;
        for (int n = 1; n <= Board::kCells; ++n) {
            seenByTheCycle.push_back(t.board().cell(n).colour());
        }
        QVERIFY(t.game().shows().flash);
        // Stopped again, and all pauses run out, before the checks.
        t.game().toggleAutoMark(); // stop
        t.finishPauses();

        QCOMPARE(seenByTheCycle, before);
        const bool claimed =
            std::any_of(t.bridge.sent.begin(), t.bridge.sent.end(),
                        [](const SentMessage& s) { return s.message == "*** BINGO ***"; });
        QVERIFY(!claimed);
        for (int n = 1; n <= Board::kCells; ++n) {
            QCOMPARE(t.board().cell(n).colour(), before.at(n - 1));
        }
        QCOMPARE(t.state().autoMark, AutoMarkState::Stopped);
        // Card 3 still ends up registered, since every card was ticked.
        QCOMPARE(t.board().card(3).registration, (CardRegistration{true, 0}));
    }

    // One flash at a time: a registration during another's flash ends that one, with its cards
    // registered as they are ticked then, and flashes on its own.
    void aRegistrationDuringAFlashEndsThatOneFirst() {
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.board().card(1).selected = true;
        t.board().card(2).selected = true;
        t.game().registerSelectedCards();
        t.clock.advanceMs(300);
        t.game().tickCard(2, false);
        t.game().registerSelectedCards();
        QCOMPARE(t.board().card(1).registration, (CardRegistration{true, 0}));
        QCOMPARE(t.board().card(2).registration, (CardRegistration{}));
        QVERIFY(t.game().shows().flash);
        t.game().tickCard(1, false);
        t.finishPauses();
        QVERIFY(!t.game().shows().flash);
        QCOMPARE(t.bridge.sent.size(), std::size_t(3));
        QCOMPARE(t.board().card(1).registration, (CardRegistration{}));
    }
};

// Runs the private slots as tests without a GUI application.
QTEST_GUILESS_MAIN(RegistrationTest)
#include "test_registration.moc"
