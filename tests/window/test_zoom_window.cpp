// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"
#include "storage/settings_file.h"
#include "support/files.h"
#include "support/test_window.h"
#include "window/board_label.h"
#include "window/called_numbers_window.h"
#include "window/zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {
// The settings file lives in the parts' settings directory under the shared file name.
QString settingsPath(const TestWindow::Parts& parts) {
    return QDir(parts.settingsDir.path()).filePath(kSettingsFileName);
}

// The size comes from `QFontInfo`, so a font given in points is compared in resolved pixels.
int pixelSize(const QWidget* widget) {
    return QFontInfo(widget->font()).pixelSize();
}

// Plays a key as the player presses it, where the keyboard focus is.
void press(QWidget* focused, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // Keys are sent with Control unless stated otherwise, as the zoom shortcuts use it.
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}
} // namespace

class ZoomWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The expected geometry grows with the percent. For example, the first cell is 17×17 at y 16
    // at 100 %, and 34×34 at y 32 at 200 %. At 125 %, 17 × 1.25 = 21.25 is rounded to 21.
    void everySizeScalesTheCardsTheControlsAndTheMenus_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QRect>("firstCell");
        QTest::addColumn<QRect>("bingoButton");
        QTest::addColumn<QSize>("inside"); // below the menu bar
        QTest::newRow("100 %") << 100 << QRect(0, 16, 17, 17) << QRect(84, 165, 81, 27)
                               << QSize(165, 560);
        QTest::newRow("125 %") << 125 << QRect(0, 20, 21, 21) << QRect(105, 206, 101, 33)
                               << QSize(206, 699);
        QTest::newRow("150 %") << 150 << QRect(0, 24, 25, 25) << QRect(126, 247, 121, 40)
                               << QSize(247, 839);
        QTest::newRow("200 %") << 200 << QRect(0, 32, 34, 34) << QRect(168, 330, 162, 54)
                               << QSize(330, 1120);
    }
    void everySizeScalesTheCardsTheControlsAndTheMenus() {
        QFETCH(int, percent);
        QFETCH(QRect, firstCell);
        QFETCH(QRect, bingoButton);
        QFETCH(QSize, inside);
        WindowFixture f;
        TestWindow& w = f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Each measure is taken at 100 % before zooming, so the checks below can scale it.
        const QSize sizeAt100 = w.size();
        const int cellFontAt100 = pixelSize(w.cellWidget(1));
        const int buttonFontAt100 = pixelSize(w.hostButton());
        const int menuFontAt100 = pixelSize(w.menuBar());
        const int calledNumberAt100 = w.calledNumbersWindow()->numberLabel(7)->width();
        // The indicator width is read through the check box's own style each time, since zooming
        // may give the box a style other than the application's.
        const auto tickSize = [&w] {
            const QCheckBox* box = w.checkBoxWidget(3);
            return box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
        };
        const int tickAt100 = tickSize();

        w.menuAction(QStringLiteral("zoom%1").arg(percent))->trigger();

        QCOMPARE(w.shownZoomPercent(), percent);
        QVERIFY(w.menuAction(QStringLiteral("zoom%1").arg(percent))->isChecked());
        QCOMPARE(w.cellWidget(1)->geometry(), firstCell);
        QCOMPARE(w.bingoButton()->geometry(), bingoButton);
        // The menu bar's font grows too, so its height is taken off before comparing the window to
        // the expected inside size.
        QCOMPARE(w.size() - QSize(0, w.menuBar()->height()), inside);
        // Fonts grow with the size, to within a pixel of rounding.
        QVERIFY(std::abs(pixelSize(w.cellWidget(1)) - cellFontAt100 * percent / 100) <= 1);
        QVERIFY(std::abs(pixelSize(w.hostButton()) - buttonFontAt100 * percent / 100) <= 1);
        QVERIFY(std::abs(pixelSize(w.menuBar()) - menuFontAt100 * percent / 100) <= 1);
        QCOMPARE(w.findChild<QMenu*>(QStringLiteral("optionsMenu"))->font(), w.menuBar()->font());
        // The called-numbers label width must match the integer-divided value exactly, with no
        // slack.
        QCOMPARE(w.calledNumbersWindow()->numberLabel(7)->width(),
                 calledNumberAt100 * percent / 100);
        QCOMPARE(tickSize(), tickAt100 * percent / 100);

        // Back at 100 % everything is as it was.
        w.menuAction(QStringLiteral("zoom100"))->trigger();
        // Returning to 100 % must give the exact original geometry, window size and fonts, not an
        // approximation.
        QCOMPARE(w.cellWidget(1)->geometry(), QRect(0, 16, 17, 17));
        QCOMPARE(w.size(), sizeAt100);
        QCOMPARE(pixelSize(w.cellWidget(1)), cellFontAt100);
        QCOMPARE(pixelSize(w.menuBar()), menuFontAt100);
        // The check box is back on the application style, not a zoom-specific one.
        QCOMPARE(w.checkBoxWidget(3)->style(), QApplication::style());
    }

    // The settings file holds the place and the height in twips at 100 %, whatever the size the
    // window was drawn at in between.
    void placeAndHeightReadAndWriteTheSameAtEverySize_data() {
        QTest::addColumn<int>("percent");
        // Every size in `kZoomPercents` gets its own row.
        for (int percent : kZoomPercents) {
            QTest::addRow("%d %%", percent) << percent;
        }
    }
    void placeAndHeightReadAndWriteTheSameAtEverySize() {
        QFETCH(int, percent);
        const QByteArray stored = "1500\r\n3000\r\n5700\r\n";
        const auto runAndExit = [&](TestWindow::Parts& parts, int zoom) {
            writeFile(settingsPath(parts), stored);
            // A Zoom preference is written only for sizes other than 100, so the 100 % run uses
            // the default.
            if (zoom != 100) {
                writeFile(parts.preferencesPath(), "[Options]\nZoom=" + QByteArray::number(zoom));
            }
            TestWindow w(parts, &parts.bridge);
            w.start();
            // `QVERIFY` and `QCOMPARE` return without a value on failure, so they are wrapped in
            // void lambdas. The enclosing lambda returns a `QByteArray` and could not hold them
            // directly.
            [&] { QVERIFY(QTest::qWaitForWindowExposed(&w)); }();
            [&] {
                QCOMPARE(w.shownZoomPercent(), zoom);
                QCOMPARE(w.pos(), QPoint(3000 / 15, 1500 / 15));
                // Four cards, whatever the size: down to the fourth card's check box.
                const QRect inside = w.centralWidget()->geometry();
                const QWidget* fourth = w.checkBoxWidget(4);
                // The fourth card's check box lies inside the central widget and the fifth card
                // starts at or below its bottom, so exactly four cards are visible at every size.
                QVERIFY(inside.contains(fourth->mapTo(&w, fourth->rect().bottomLeft())));
                QVERIFY(w.checkBoxWidget(5)->parentWidget()->mapTo(&w, QPoint()).y() >=
                        inside.bottom());
            }();
            w.menuAction(QStringLiteral("exit"))->trigger();
            return contents(settingsPath(parts));
        };
        TestWindow::Parts at100;
        const QByteArray writtenAt100 = runAndExit(at100, 100);
        // The stored place and height come back unchanged; more lines may follow them.
        QVERIFY(writtenAt100.startsWith(stored));
        TestWindow::Parts zoomed;
        // A run at the zoomed size must write byte for byte what the 100 % run wrote.
        QCOMPARE(runAndExit(zoomed, percent), writtenAt100);
    }

    void theZoomKeysStepThroughTheSizesAndTheLastIsRemembered() {
        TestWindow::Parts parts;
        {
            TestWindow w(parts, &parts.bridge);
            w.start();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // The host box has the focus, so the keys pressed below go to it.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hostBox()));
            // Plus and Equal step up, Minus steps down and 0 returns to 100. Plus at 200 stays at
            // 200 and Minus at 100 stays at 100, so the sizes stop at both ends. The last step
            // leaves 125.
            const QList<std::pair<int, int>> steps{{Qt::Key_Plus, 125},  {Qt::Key_Plus, 150},
                                                   {Qt::Key_Equal, 200}, {Qt::Key_Plus, 200},
                                                   {Qt::Key_Minus, 150}, {Qt::Key_0, 100},
                                                   {Qt::Key_Minus, 100}, {Qt::Key_Plus, 125}};
            for (const auto& [key, percent] : steps) {
                press(w.hostBox(), key);
                QCOMPARE(w.shownZoomPercent(), percent);
                // Each step updates the game settings at once, not only at exit.
                QCOMPARE(w.game().settings().zoomPercent, percent);
            }
            // The Control-key shortcuts put no characters into the host box.
            QCOMPARE(w.hostBox()->text(), QString()); // the keys typed nothing
            w.menuAction(QStringLiteral("exit"))->trigger();
        }
        QCOMPARE(readPreferences(parts.preferencesPath()).zoomPercent, std::optional<int>(125));

        TestWindow w(parts, &parts.bridge);
        w.start();
        QCOMPARE(w.shownZoomPercent(), 125);
        // The reopened window is drawn with the 125 % geometry from the first data row.
        QCOMPARE(w.cellWidget(1)->geometry(), QRect(0, 20, 21, 21));
        QVERIFY(w.menuAction(QStringLiteral("zoom125"))->isChecked());
    }

    // Without Qt scaling, dpi divided by 96 picks the largest size not above it. For example, 110
    // / 96 ≈ 1.15 gives 100, 168 / 96 = 1.75 gives 150, and 288 / 96 = 3 is held at 200. With a
    // pixel ratio other than 1 the result is 100.
    void theScreenChoosesTheFirstSizeOnlyWhereQtDoesNotScale_data() {
        QTest::addColumn<qreal>("logicalDpi");
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::addColumn<int>("percent");
        QTest::newRow("96 dpi") << 96.0 << 1.0 << 100;
        QTest::newRow("fewer than 96 dpi") << 72.0 << 1.0 << 100;
        QTest::newRow("110 dpi, below the next size") << 110.0 << 1.0 << 100;
        QTest::newRow("120 dpi") << 120.0 << 1.0 << 125;
        QTest::newRow("144 dpi") << 144.0 << 1.0 << 150;
        QTest::newRow("168 dpi, between two sizes") << 168.0 << 1.0 << 150;
        QTest::newRow("192 dpi") << 192.0 << 1.0 << 200;
        QTest::newRow("288 dpi, past the largest") << 288.0 << 1.0 << 200;
        QTest::newRow("Qt scales by 1.5") << 96.0 << 1.5 << 100;
        QTest::newRow("Qt scales by 2, more dpi reported") << 192.0 << 2.0 << 100;
    }
    void theScreenChoosesTheFirstSizeOnlyWhereQtDoesNotScale() {
        QFETCH(qreal, logicalDpi);
        QFETCH(qreal, devicePixelRatio);
        QFETCH(int, percent);
        QCOMPARE(zoomPercentForScreen(logicalDpi, devicePixelRatio), percent);
    }

    void aStoredSizeOutsideTheMenuIsIgnored_data() {
        QTest::addColumn<QByteArray>("stored");
        // A value between menu sizes such as 175 is rejected rather than rounded; zero and text
        // are rejected too.
        QTest::newRow("not a size of the menu") << QByteArray("175");
        QTest::newRow("not a number") << QByteArray("large");
        QTest::newRow("zero") << QByteArray("0");
    }
    void aStoredSizeOutsideTheMenuIsIgnored() {
        QFETCH(QByteArray, stored);
        TestWindow::Parts parts;
        writeFile(parts.preferencesPath(), "[Options]\nZoom=" + stored + "\n");
        TestWindow w(parts, &parts.bridge);
        w.start();
        // Any rejected value falls back to 100 %, with the 100 % cell geometry.
        QCOMPARE(w.shownZoomPercent(), 100);
        QCOMPARE(w.cellWidget(1)->geometry(), QRect(0, 16, 17, 17));
    }
};

// `QTEST_MAIN` supplies `main()`, and the `.moc` include serves the `Q_OBJECT` class declared in
// this file.
QTEST_MAIN(ZoomWindowTest)
#include "test_zoom_window.moc"
