// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/chat_connection_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

// Tests of the chat connection dialog's fields, its port rule and its acceptance checks, each on a
// dialog built from a given ChatChoice.
class ChatConnectionDialogTest : public QObject {
    Q_OBJECT
private slots:
    // A choice given to the dialog must show in its widgets and come back unchanged from choice().
    void theFieldsShowAndReturnTheChoice() {
        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        choice.host = QStringLiteral("127.0.0.1");
        choice.port = 7001;
        choice.secure = true;
        choice.nick = QStringLiteral("Bea");
        choice.channel = QStringLiteral("#bingo");
        choice.passwordInKeyring = true;
        ChatConnectionDialog dialog(choice);
        QVERIFY(dialog.ircButton->isChecked());
        QVERIFY(dialog.keyringBox->isChecked());
        QCOMPARE(dialog.portBox->value(), 7001);
        QCOMPARE(dialog.choice(), choice);

        dialog.channelEdit->clear();
        QTest::keyClicks(dialog.channelEdit, QStringLiteral("cards"));
        // A channel typed without '#' is returned with one added.
        QCOMPARE(dialog.choice().channel, QStringLiteral("#cards"));
        QTest::mouseClick(dialog.simulatedButton, Qt::LeftButton);
        QCOMPARE(dialog.choice().kind, ChatChoice::Kind::SimulatedHost);
        // Choosing the simulated host disables the server field.
        QVERIFY(!dialog.serverEdit->isEnabled());
    }

    // The port follows TLS only while it holds a usual value: 6667 becomes 6697 and back, but a
    // port set by hand, 7000, is kept.
    void tlsMovesTheUsualPortButNotAChosenOne() {
        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        ChatConnectionDialog dialog(choice);
        QCOMPARE(dialog.portBox->value(), 6667);
        dialog.tlsBox->click();
        QCOMPARE(dialog.portBox->value(), 6697);
        dialog.tlsBox->click();
        QCOMPARE(dialog.portBox->value(), 6667);
        dialog.portBox->setValue(7000);
        dialog.tlsBox->click();
        QCOMPARE(dialog.portBox->value(), 7000);
    }

    void aChoiceThatCannotWorkIsNotAccepted() {
        ChatChoice choice;
        choice.kind = ChatChoice::Kind::IrcServer;
        choice.host = QStringLiteral("127.0.0.1");
        choice.nick = QStringLiteral("2Bea");
        choice.channel = QStringLiteral("#bingo");
        ChatConnectionDialog dialog(choice);
        dialog.show();
        // accept() with a nick that starts with a digit keeps the dialog open and shows a problem
        // that names the nick.
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.problemLabel->isVisible());
        QVERIFY(dialog.problemLabel->text().contains(QStringLiteral("nick")));

        dialog.nickEdit->setText(QStringLiteral("Bea"));
        dialog.accept();
        // Once the nick is valid, the same accept() closes the dialog with Accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void theOtherChoicesNeedNoServer() {
        // A default ChatChoice selects the library option, which accepts with host, nick and
        // channel all empty.
        ChatConnectionDialog dialog(ChatChoice{});
        QVERIFY(dialog.libraryButton->isChecked());
        dialog.show();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(ChatConnectionDialogTest)
#include "test_chat_connection_dialog.moc"
