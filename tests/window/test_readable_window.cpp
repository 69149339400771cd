// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_window.h"
#include "window/board_label.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class ReadableWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Numbers on a mark are drawn in black or white, whichever contrasts more with the mark.
    void numbersOnAMarkAreDrawnInTheColourThatReads_data() {
        QTest::addColumn<Colour>("background");
        QTest::addColumn<Colour>("text");
        QTest::newRow("white, not marked: the cell's own black") << kWhite << kBlack;
        QTest::newRow("the marker colour, orange") << kDefaultMarkerColour << kBlack;
        QTest::newRow("the line colour, blue") << kDefaultLineColour << kWhite;
        QTest::newRow("the jackpot's cyan") << kCyan << kBlack;
        QTest::newRow("black") << Colour(0x000000) << kWhite;
        QTest::newRow("dark red") << Colour(0x000080) << kWhite;
        QTest::newRow("purple") << Colour(0x800080) << kWhite;
        QTest::newRow("grey, black reads a little better") << kGrey << kBlack;
        QTest::newRow("pure red, black reads a little better") << Colour(0x0000FF) << kBlack;
        QTest::newRow("green") << Colour(0x00FF00) << kBlack;
        QTest::newRow("yellow") << Colour(0x00FFFF) << kBlack;
    }
    void numbersOnAMarkAreDrawnInTheColourThatReads() {
        QFETCH(Colour, background);
        QFETCH(Colour, text);
        WindowFixture f;
        paintCell(f.board().cell(7), background);
        f.window.sync();
        BoardLabel* cell = f.window.cellWidget(7);
        QCOMPARE(cell->palette().color(QPalette::WindowText), toQColor(text));
        // The border the cell shares with its neighbours stays black: a white one went missing
        // between two cells.
        QCOMPARE(cell->grab().toImage().pixelColor(0, cell->height() / 2), QColor(Qt::black));
        // Only the drawing changes: the game keeps its colours.
        QCOMPARE(f.board().cell(7).colour(), background);
    }

    void aNumberReadsAgainOnceItsMarkIsGone() {
        WindowFixture f;
        paintCell(f.board().cell(7), kDefaultLineColour);
        f.window.sync();
        paintCell(f.board().cell(7), kWhite);
        f.window.sync();
        QCOMPARE(f.window.cellWidget(7)->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // The jackpot box showed "our Corners": its start was scrolled out of the narrow box.
    void theGameBoxesShowTheirWholeText_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("percent");
        for (int percent : kZoomPercents) {
            for (const char* text : {"Four Corners", "Inner Square"}) {
                QTest::addRow("%s at %d %%", text, percent) << "jackpotGameBox" << text << percent;
            }
            for (const char* text : {"1H 1V 1D", "Blackout", " None "}) {
                QTest::addRow("%s at %d %%", text, percent) << "bingoGameBox" << text << percent;
            }
        }
    }
    void theGameBoxesShowTheirWholeText() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, percent);
        WindowFixture f;
        TestWindow& w = f.window;
        w.menuAction(QStringLiteral("zoom%1").arg(percent))->trigger();
        auto* gameBox = w.findChild<QComboBox*>(box);
        gameBox->setEditText(text);
        const QLineEdit* edit = gameBox->lineEdit();
        // The line edit keeps two pixels on either side and one for the cursor.
        const int room = edit->contentsRect().width() - 5;
        QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("%1 pixels of text, %2 of room")
                                .arg(edit->fontMetrics().horizontalAdvance(text))
                                .arg(room)));
        QCOMPARE(gameBox->currentText(), text);
        // Not smaller than it must be.
        if (text == QLatin1String(" None ")) {
            QCOMPARE(edit->font(), gameBox->font());
        }
    }
};

QTEST_MAIN(ReadableWindowTest)
#include "test_readable_window.moc"
