// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_window.h"
#include "window/board_label.h"
#include "window/called_numbers_window.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Asks Qt's accessibility layer for the widget's interface and returns the requested text. A
// widget without an interface yields a fixed marker string, so a comparison then fails showing
// that string rather than dereferencing null.
QString spoken(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("(not accessible)");
}

QString nameOf(QWidget* widget) {
    return spoken(widget, QAccessible::Name);
}

// Controls that expose a value interface report their content through it, so its current value is
// read first; other widgets fall back to their accessible Value text.
QString valueOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face && face->valueInterface()) {
        return face->valueInterface()->currentValue().toString();
    }
    return spoken(widget, QAccessible::Value);
}

// The name of the label a screen reader reads out for a control, where the control's own name is
// its text (an editable combo box on Linux).
QString labelOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // Only the first label relation is read; with no label relation the result is an empty string,
    // which fails the comparison against the expected caption.
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.constFirst().first->text(QAccessible::Name);
}

} // namespace

class ScreenReaderWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Each row puts one number and one background on a position of card 3 and gives the name and
    // value a screen reader should announce.
    void cellsSayTheirCardTheirNumberAndTheirMark_data() {
        QTest::addColumn<int>("position"); // on card 3
        QTest::addColumn<int>("number");
        QTest::addColumn<Colour>("background");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // Both the default marker colour and the line colour count as "marked"; only white reads
        // "not marked", as the following rows show.
        QTest::newRow("marked") << 16 << 52 << kDefaultMarkerColour << "Card 3, G 52, marked"
                                << "marked";
        QTest::newRow("on a line") << 1 << 7 << kDefaultLineColour << "Card 3, B 7, marked"
                                   << "marked";
        QTest::newRow("not marked") << 25 << 75 << kWhite << "Card 3, O 75, not marked"
                                    << "not marked";
        // Position 13 with number 0 is announced as the free spot instead of a letter and number.
        QTest::newRow("the free spot")
            << 13 << 0 << kDefaultMarkerColour << "Card 3, free spot, marked"
            << "marked";
        QTest::newRow("the free spot unmarked")
            << 13 << 0 << kWhite << "Card 3, free spot, not marked"
            << "not marked";
    }
    void cellsSayTheirCardTheirNumberAndTheirMark() {
        QFETCH(int, position);
        QFETCH(int, number);
        QFETCH(Colour, background);
        QFETCH(QString, name);
        QFETCH(QString, value);
        WindowFixture f;
        // Board::cellAt turns card 3 and its position into the board-wide index that both the
        // model cell and its widget are looked up by.
        CardCell& cell = f.board().cell(Board::cellAt(3, position));
        cell.number = number;
        paintCell(cell, background);
        // The widget takes the model's new number and colour only after sync, so the accessible
        // text is read afterwards.
        f.window.sync();
        BoardLabel* label = f.window.cellWidget(Board::cellAt(3, position));
        QCOMPARE(nameOf(label), name);
        QCOMPARE(valueOf(label), value);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::Cell);
    }

    void theControlsSayWhatTheyAreAndHold() {
        WindowFixture f;
        TestWindow& w = f.window;
        // Typed first so that the host box has a value to report as "Sam".
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        QCOMPARE(nameOf(w.headerWidget(14)), QStringLiteral("Card 3, G header"));
        QCOMPARE(nameOf(w.bHeaderWidget(3)), QStringLiteral("Card 3, B header"));
        QCOMPARE(nameOf(w.hostBox()), QStringLiteral("Host"));
        QCOMPARE(valueOf(w.hostBox()), QStringLiteral("Sam"));
        QCOMPARE(labelOf(w.bingoGameBox()), QStringLiteral("Game"));
        QCOMPARE(valueOf(w.bingoGameBox()), QStringLiteral(" None"));
        QCOMPARE(labelOf(w.jackpotGameBox()), QStringLiteral("Jackpot"));
        QCOMPARE(valueOf(w.jackpotGameBox()), QStringLiteral("None"));
        QCOMPARE(nameOf(w.bingoButton()), QStringLiteral("BINGO!!"));
        QCOMPARE(nameOf(w.registerButton()), QStringLiteral("Register Selected"));
        QCOMPARE(nameOf(w.calledCountLabel()), QStringLiteral("Called: 0 Left: 75"));
        QCOMPARE(nameOf(w.checkBoxWidget(2)), QStringLiteral("Select Card 2"));
        // Clicks near the left edge at half height instead of at the widget's centre, which QTest
        // uses by default.
        QTest::mouseClick(w.checkBoxWidget(2), Qt::LeftButton, {},
                          QPoint(6, w.checkBoxWidget(2)->height() / 2));
        QVERIFY(QAccessible::queryAccessibleInterface(w.checkBoxWidget(2))->state().checked);
    }

    void aMarkGivenByKeyChangesWhatTheFocusedCellSays() {
        WindowFixture f;
        // The window must be active for the cell to take focus and receive the key press.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        BoardLabel* cell = f.window.cellWidget(2);
        cell->setFocus();
        QVERIFY(nameOf(cell).endsWith(QLatin1String(", not marked")));
        // Space on the focused cell marks it, and its accessible name changes from ", not marked"
        // to ", marked".
        QTest::keyClick(cell, Qt::Key_Space);
        QVERIFY(nameOf(cell).endsWith(QLatin1String(", marked")));
        QVERIFY(QAccessible::queryAccessibleInterface(cell)->state().focused);
    }

    void theCalledNumbersWindowSaysEachCall() {
        WindowFixture f;
        TestWindow& w = f.window;
        // The called-numbers window is opened before its labels are read.
        w.menuAction(QStringLiteral("showCalledNumbers"))->trigger();
        QLabel* latest = w.calledNumbersWindow()->latestCallLabel();
        QCOMPARE(nameOf(latest), QStringLiteral("No call yet"));

        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        const QList<std::pair<int, QString>> calls{{52, "Called G 52"}, {7, "Called B 7"}};
        QByteArray chat;
        // The chat text grows with each pass, so the bridge returns every call so far and the
        // newest one must be what the latest-call label names.
        for (const auto& [number, said] : calls) {
            chat += callLine(number);
            f.parts.bridge.chatText = chat;
            runAutoMarkUntil(w, [] { return true; });
            QCOMPARE(nameOf(latest), said);
        }
        // After both calls, 52 is announced as called while 53, never called, carries no suffix.
        QCOMPARE(nameOf(w.calledNumbersWindow()->numberLabel(52)), QStringLiteral("G 52, called"));
        QCOMPARE(nameOf(w.calledNumbersWindow()->numberLabel(53)), QStringLiteral("G 53"));
    }
};

QTEST_MAIN(ScreenReaderWindowTest)
#include "test_screen_reader_window.moc"
