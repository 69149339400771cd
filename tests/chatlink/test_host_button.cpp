// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class HostButtonTest : public QObject {
    Q_OBJECT
private slots:
    void theHostButtonFillsTheHostBoxFromTheChat() {
        WindowFixture f;
        // The expected host is the text after "YOUR HOST IS " to that line's end, "Sam Spade", not
        // a speaker from the lines around it.
        f.parts.bridge.chatText = "Ann: hi\r\nSam Spade: Hello, YOUR HOST IS Sam Spade\r\n"
                                  "Ann: hello Sam\r\n";
        QTest::keyClicks(f.window.hostBox(), QStringLiteral("someone"));
        // Typing alone already sets the chat's host name, so the click below must replace a value
        // already held.
        QCOMPARE(f.chat().hostName, QStringLiteral("someone"));
        QTest::mouseClick(f.window.hostButton(), Qt::LeftButton);
        QCOMPARE(f.window.hostBox()->text(), QStringLiteral("Sam Spade"));
        QCOMPARE(f.chat().hostName, QStringLiteral("Sam Spade"));
    }

    void theHostButtonEmptiesTheBoxWhenTheChatNamesNoHost() {
        WindowFixture f;
        f.parts.bridge.chatText = "Ann: hi\r\n";
        QTest::keyClicks(f.window.hostBox(), QStringLiteral("someone"));
        QTest::mouseClick(f.window.hostButton(), Qt::LeftButton);
        // A chat naming no host clears the box rather than keeping the typed "someone".
        QCOMPARE(f.window.hostBox()->text(), QString());
    }
};

QTEST_MAIN(HostButtonTest)
#include "test_host_button.moc"
