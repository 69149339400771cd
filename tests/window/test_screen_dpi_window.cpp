// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/preferences.h"
#include "support/files.h"
#include "support/test_window.h"
#include "window/called_numbers_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// The window on a screen of 120 dots per inch that Qt does not scale, as on a desktop set to
// larger fonts: the fonts are drawn smaller in points there, so that text keeps its size against
// the window's pixels.
class ScreenDpiWindowTest : public QObject {
    Q_OBJECT
public:
    // Before the application starts: offscreen, with Qt's own scaling off and the fonts' dots
    // per inch set, the screen reports 120.
    static void initMain() {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", "120");
    }

private slots:
    void aSizeLooksTheSameBeforeAndAfterAnotherSize() {
        TestWindow::Parts parts;
        // Chosen by the player: on this screen the window would start at 125 %.
        writeFile(QDir(parts.settingsDir.path()).filePath(kPreferencesFileName),
                  "[Options]\nZoom=100\n");
        TestWindow w(parts, &parts.bridge);
        w.start();
        QCOMPARE(w.logicalDpiY(), 120);
        QCOMPARE(w.shownZoomPercent(), 100);
        const CalledNumbersWindow* called = w.calledNumbersWindow();
        const auto fonts = [&] {
            return QList<QFont>{w.menuBar()->font(),
                                w.findChild<QMenu*>(QStringLiteral("optionsMenu"))->font(),
                                w.hostButton()->font(),
                                called->font(),
                                called->numberLabel(7)->font(),
                                called->latestCallLabel()->font(),
                                called->hostAnswerLabel()->font()};
        };
        const QList<QFont> fontsAtFirst = fonts();
        const QSize sizeAtFirst = w.size();
        const int latestCallHeightAtFirst = called->latestCallLabel()->minimumHeight();

        w.menuAction(QStringLiteral("zoom125"))->trigger();
        w.menuAction(QStringLiteral("zoom100"))->trigger();

        QCOMPARE(w.shownZoomPercent(), 100);
        QCOMPARE(fonts(), fontsAtFirst);
        QCOMPARE(w.size(), sizeAtFirst);
        QCOMPARE(called->latestCallLabel()->minimumHeight(), latestCallHeightAtFirst);
    }
};

QTEST_MAIN(ScreenDpiWindowTest)
#include "test_screen_dpi_window.moc"
