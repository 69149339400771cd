#include "board/card_generation.h"
#include "support/test_game.h"

#include <QSet>
#include <QTest>

class CardGenerationTest : public QObject {
    Q_OBJECT
private slots:
    void everyColumnHoldsDifferentNumbersOfItsRange() {
        TestGame t;
        t.start();
        for (int draw = 0; draw < 300; ++draw) {
            t.game().NewCards();
            for (int card = 1; card <= Board::kCards; ++card) {
                for (int column = 0; column < 5; ++column) {
                    QSet<int> seen;
                    for (int row = 0; row < 5; ++row) {
                        const int p = 5 * column + row + 1;
                        const QString caption =
                            t.model().board.Card_Value(Board::cellAt(card, p)).caption;
                        if (p == Board::kFreeSpot) {
                            QCOMPARE(caption, QString());
                            continue;
                        }
                        QVERIFY2(!caption.startsWith(u'0') && !caption.contains(u' '),
                                 qPrintable(caption));
                        const int v = caption.toInt();
                        QCOMPARE(caption, QString::number(v));
                        QVERIFY(v >= 15 * column + 1 && v <= 15 * column + 15);
                        seen.insert(v);
                    }
                    QCOMPARE(seen.size(), column == 2 ? 4 : 5);
                }
            }
        }
    }

    void twoDrawsWithinOneClockTickDiffer() {
        TestGame t;
        t.start();
        QStringList first;
        t.game().NewCards();
        for (int n = 1; n <= Board::kCells; ++n) {
            first << t.model().board.Card_Value(n).caption;
        }
        t.game().NewCards(); // the fake clock has not moved
        QStringList second;
        for (int n = 1; n <= Board::kCells; ++n) {
            second << t.model().board.Card_Value(n).caption;
        }
        QVERIFY(first != second);
    }

    void newCardsChangesCaptionsOnly() {
        TestGame t;
        t.start();
        Board& board = t.model().board;
        board.Card_Value(7).background = 0x123456;
        board.Card_Select(2).checked = true;
        board.Card_Select(2).caption = QStringLiteral("# 2 Reg'd");
        board.Card_Label(7).background = 0xABCDEF;
        t.model().Num_Called = QStringLiteral("Called: 3 Left: 72");
        t.model().Call_Bingo = QStringLiteral("Clear Auto Bingo Call");
        t.model().Called(5) = true;

        t.game().GenCards_Click();

        QCOMPARE(board.Card_Value(7).background, Colour(0x123456));
        QCOMPARE(board.Card_Value(13).background, t.model().markerColour());
        QVERIFY(board.Card_Select(2).checked);
        QCOMPARE(board.Card_Select(2).caption, QStringLiteral("# 2 Reg'd"));
        QCOMPARE(board.Card_Label(7).background, Colour(0xABCDEF));
        QCOMPARE(t.model().Num_Called, QStringLiteral("Called: 3 Left: 72"));
        QCOMPARE(t.model().Call_Bingo, QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(t.model().Called(5));
    }
};

QTEST_GUILESS_MAIN(CardGenerationTest)
#include "test_card_generation.moc"
