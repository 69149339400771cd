// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/games.h"
#include "rules/lines.h"
#include "rules/wire_forms.h"
#include "support/test_card.h"

#include <QTest>

namespace {
// Builds the card the way a host gets it, from the registration text TestCard writes and
// readRegistration reads back, so the rows below test the card a reader produced.
Card cardOf(const std::array<int, 25>& numbers) {
    const CardReading reading = readRegistration(TestCard{numbers}.message().toStdString());
    return *reading.card;
}
} // namespace

// What card and host agree on: how a card is written and read, how a number is called, and
// which lines and patterns a card shows.
class CardRulesTest : public QObject {
    Q_OBJECT
private slots:
    void aRegistrationReadsBackAsTheCardItWasWrittenFrom() {
        std::array<int, 25> high{};
        for (std::size_t cell = 0; cell < 25; ++cell) {
            // Cells run down each column, so cell / 5 is the column and cell % 5 the row; each
            // column takes its top five numbers, falling. Cell 7 (column 1, row 2) gives 1 * 15 +
            // 15 - 2 = 28, and cell 12, the centre, holds 0 for the free spot.
            high[cell] = cell == 12 ? 0 : int(cell / 5) * 15 + 15 - int(cell % 5);
        }
        // With kLowCard at each column's low end and this card at its high end, both edges of
        // every column's range are written and read.
        for (const auto& numbers : {kLowCard, high}) {
            const std::string message = TestCard{numbers}.message().toStdString();
            const CardReading reading = readRegistration(message);
            QVERIFY2(reading.card, reading.problem.c_str());
            // Writing the card that was read must give back the same message, byte for byte, so
            // reading and writing undo each other on these cards.
            QCOMPARE(registrationMessage(*reading.card), message);
            // Positions p run from 1 to 25 while the array counts from 0; on the high card, p = 13
            // must read back as 0.
            for (int p = 1; p <= 25; ++p) {
                QCOMPARE(reading.card->number(p), numbers[std::size_t(p - 1)]);
            }
        }
    }

    // Each column spans fifteen numbers, B 1 to 15 up to O 61 to 75; the rows take the ends of
    // those spans, where a wrong letter shows first.
    void aNumberIsCalledWithTheLetterOfItsColumn_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("call");
        QTest::newRow("1") << 1 << "B - 1";
        QTest::newRow("15") << 15 << "B - 15";
        QTest::newRow("16") << 16 << "I - 16";
        QTest::newRow("31") << 31 << "N - 31";
        QTest::newRow("45") << 45 << "N - 45";
        QTest::newRow("46") << 46 << "G - 46";
        QTest::newRow("60") << 60 << "G - 60";
        QTest::newRow("61") << 61 << "O - 61";
        QTest::newRow("75") << 75 << "O - 75";
    }
    void aNumberIsCalledWithTheLetterOfItsColumn() {
        QFETCH(int, number);
        QFETCH(QString, call);
        QCOMPARE(QString::fromStdString(callText(number)), call);
        // In the chat, after the host's name and ": ", a call stands between single spaces.
        QCOMPARE(QString::fromStdString(chatCallText(number)), u' ' + call + u' ');
    }

    void linesAndJackpotPatternsCountTheFreeSpot_data() {
        QTest::addColumn<QList<int>>("called");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("fourCorners");
        QTest::addColumn<bool>("innerSquare");
        // kLowCard: B 1-5, I 16-20, N 31 32 free 34 35, G 46-50, O 61-65, top to bottom.
        QTest::newRow("top row") << QList<int>{1, 16, 31, 46, 61} << true << false << false;
        // Four numbers complete the middle row because the free spot in the N column counts as
        // covered.
        QTest::newRow("middle row, free spot")
            << QList<int>{3, 18, 48, 63} << true << false << false;
        QTest::newRow("N column, free spot")
            << QList<int>{31, 32, 34, 35} << true << false << false;
        QTest::newRow("B column") << QList<int>{1, 2, 3, 4, 5} << true << false << false;
        // From top left to bottom right: 1 (B, first row), 17 (I, second), the free spot, 49 (G,
        // fourth), 65 (O, fifth).
        QTest::newRow("diagonal down") << QList<int>{1, 17, 49, 65} << true << false << false;
        QTest::newRow("diagonal up") << QList<int>{61, 47, 19, 5} << true << false << false;
        QTest::newRow("top row short of one")
            << QList<int>{1, 16, 31, 46} << false << false << false;
        // The four corners cover no whole row, column or diagonal, so they make a pattern but no
        // line.
        QTest::newRow("four corners") << QList<int>{1, 5, 61, 65} << false << true << false;
        QTest::newRow("three corners") << QList<int>{1, 5, 61} << false << false << false;
        // The eight cells around the free spot, not the centre itself; no row of five is complete,
        // so there is no line.
        QTest::newRow("inner square")
            << QList<int>{17, 18, 19, 32, 34, 47, 48, 49} << false << false << true;
        QTest::newRow("inner square short of one")
            << QList<int>{17, 18, 19, 32, 34, 47, 48} << false << false << false;
        // Numbers from 6 to 10 belong to the B column but not to kLowCard, so they cover nothing.
        QTest::newRow("numbers of no cell")
            << QList<int>{6, 7, 8, 9, 10} << false << false << false;
        QTest::newRow("only the free spot") << QList<int>{} << false << false << false;
    }
    void linesAndJackpotPatternsCountTheFreeSpot() {
        QFETCH(QList<int>, called);
        QFETCH(bool, line);
        QFETCH(bool, fourCorners);
        QFETCH(bool, innerSquare);
        // The flags are indexed by the called number itself, not by a position on the card.
        CalledFlags flags{};
        for (int n : called) {
            flags[std::size_t(n)] = true;
        }
        const CardPositions covered = cardOf(kLowCard).coveredBy(flags);
        QCOMPARE(hasCompleteLine(covered), line);
        QCOMPARE(showsPattern(covered, JackpotPattern::FourCorners), fourCorners);
        QCOMPARE(showsPattern(covered, JackpotPattern::InnerSquare), innerSquare);
        // The None pattern never shows, even on a card with a line or a pattern.
        QVERIFY(!showsPattern(covered, JackpotPattern::None));
    }
};

QTEST_GUILESS_MAIN(CardRulesTest)
#include "test_card_rules.moc"
