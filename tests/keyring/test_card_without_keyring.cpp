// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/irc_card.h"
#include "support/secret_service.h"
#include "window/chat_connection_dialog.h"
#include "window/chat_password.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// A desktop session with no keyring on its bus: the card says so once and asks as without one,
// and Forget says why it cannot.
class CardWithoutKeyringTest : public QObject {
    Q_OBJECT

    SecretService service_;
    // The same text ends the message told at start, where " The password is asked for instead." is
    // appended, and stands alone in the dialog's label after Forget.
    const QString kNoKeyring = QStringLiteral("The keyring cannot be used: none runs in this "
                                              "desktop session (no Secret Service such as "
                                              "gnome-keyring or KWallet).");

    static ChatChoice ircChoice() {
        ChatChoice choice = ircChoiceFor(ChatAddress::kPlainPort);
        choice.passwordInKeyring = true;
        return choice;
    }

private slots:
    void initTestCase() {
        service_.use();
        qunsetenv(kCardPasswordVariable);
        // Only the bus is started, with no keyring daemon on it, so no Secret Service answers on
        // this bus.
        QVERIFY2(service_.startBus(), qPrintable(service_.error()));
    }

    void theMissingKeyringIsToldOnceAndThePasswordAsked() {
        int asked = 0;
        QStringList told;
        // A fresh `PasswordKeyring` is passed in, and the question always answers "typed". The
        // missing keyring must be told once, then asked around.
        const QString password = chatPasswordAtStart(
            ircChoice(), PasswordKeyring(),
            [&] {
                ++asked;
                return std::optional<QString>(QStringLiteral("typed"));
            },
            [&](const QString& text) { told << text; });
        QCOMPARE(password, QStringLiteral("typed"));
        QCOMPARE(asked, 1);
        QCOMPARE(told, QStringList{kNoKeyring + QStringLiteral(" The password is asked for "
                                                               "instead.")});
    }

    void forgetSaysWhyItCannot() {
        ChatConnectionDialog dialog(ircChoice());
        QTest::mouseClick(dialog.forgetButton, Qt::LeftButton);
        // Forget shows the bare reason, without the "asked for instead" sentence.
        QCOMPARE(dialog.keyringLabel->text(), kNoKeyring);
    }
};

QTEST_MAIN(CardWithoutKeyringTest)
#include "test_card_without_keyring.moc"
