// SPDX-License-Identifier: GPL-3.0-or-later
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
            t.game().drawNewCards();
            for (int card = 1; card <= Board::kCards; ++card) {
                for (int column = 0; column < 5; ++column) {
                    QSet<int> seen;
                    for (int row = 0; row < 5; ++row) {
                        const int p = 5 * column + row + 1;
                        const QString caption =
                            t.model().board.cell(Board::cellAt(card, p)).caption;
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
        t.game().drawNewCards();
        for (int n = 1; n <= Board::kCells; ++n) {
            first << t.model().board.cell(n).caption;
        }
        t.game().drawNewCards(); // the fake clock has not moved
        QStringList second;
        for (int n = 1; n <= Board::kCells; ++n) {
            second << t.model().board.cell(n).caption;
        }
        QVERIFY(first != second);
    }

    void newCardsChangesCaptionsOnly() {
        TestGame t;
        t.start();
        Board& board = t.model().board;
        board.cell(7).background = 0x123456;
        board.checkBox(2).checked = true;
        board.checkBox(2).caption = QStringLiteral("# 2 Reg'd");
        board.header(7).background = 0xABCDEF;
        t.model().calledCountCaption = QStringLiteral("Called: 3 Left: 72");
        t.model().bingoButtonCaption = QStringLiteral("Clear Auto Bingo Call");
        t.model().called(5) = true;

        t.game().drawNewCards();

        QCOMPARE(board.cell(7).background, Colour(0x123456));
        QCOMPARE(board.cell(13).background, t.model().markerColour());
        QVERIFY(board.checkBox(2).checked);
        QCOMPARE(board.checkBox(2).caption, QStringLiteral("# 2 Reg'd"));
        QCOMPARE(board.header(7).background, Colour(0xABCDEF));
        QCOMPARE(t.model().calledCountCaption, QStringLiteral("Called: 3 Left: 72"));
        QCOMPARE(t.model().bingoButtonCaption, QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(t.model().called(5));
    }
};

QTEST_GUILESS_MAIN(CardGenerationTest)
#include "test_card_generation.moc"
