// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/chat_choice.h"
#include "support/files.h"
#include "support/irc_card.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"
#include "support/secret_service.h"
#include "window/chat_connection_dialog.h"
#include "window/chat_password.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// The card's IRC password in a real keyring (gnome-keyring-daemon on a bus of the test's own):
// taken at start instead of asking, asked once and kept when missing, never used for another
// server, forgotten from the Chat Connection dialog, never in a file of the card; and when the
// keyring is locked, said once and asked for as without it.
class CardKeyringTest : public QObject {
    Q_OBJECT

    SecretService service_;
    PasswordKeyring keyring_;

    // Every choice built here has the keyring chosen, so `chatPasswordAtStart` consults `keyring_`
    // before asking; port 6667 is the entry most tests store under.
    static ChatChoice ircChoice(quint16 port = 6667) {
        ChatChoice choice = ircChoiceFor(port);
        choice.passwordInKeyring = true;
        return choice;
    }

    // The password at start, with what the player was asked and told.
    struct Start {
        QString password;
        int asked = 0;
        QStringList told;
    };
    // The first lambda stands for the question: it counts each call and answers with `typed`, or
    // with `nullopt` (a cancelled question) when `typed` is empty. The second lambda collects
    // every text the player is told. Both capture the local `Start` by reference and fill it
    // before it is returned. For example, `start(ircChoice())` gives `asked` 1 and an empty
    // password.
    Start start(const ChatChoice& choice, const QString& typed = QString()) {
        Start start;
        start.password = chatPasswordAtStart(
            choice, keyring_,
            [&]() -> std::optional<QString> {
                ++start.asked;
                return typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
            },
            [&](const QString& text) { start.told << text; });
        return start;
    }

private slots:
    // `service_.use()` comes before `start()`. The card password variable is unset because it wins
    // over keyring and question alike, so a value left in the caller's environment would stop
    // every start from asking.
    void initTestCase() {
        service_.use();
        qunsetenv(kCardPasswordVariable);
        QVERIFY2(service_.start(), qPrintable(service_.error()));
    }

    // Before each test, the three port entries are cleared so no password stored by one test is
    // found by the next. Entries made for another host, nick or account are forgotten by the tests
    // that store them.
    void init() {
        for (quint16 port : {6667, 6697, 7000}) {
            keyring_.forget(keyringEntryOf(ircChoice(port)));
        }
    }

    // The password is stored before the start, so the keyring answers and the question is never
    // put.
    void aRememberedPasswordIsTakenAtStartWithoutAsking() {
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice()), QStringLiteral("game-night")).outcome,
                 PasswordKeyring::Outcome::Done);
        const Start started = start(ircChoice());
        QCOMPARE(started.password, QStringLiteral("game-night"));
        QCOMPARE(started.asked, 0);
        QCOMPARE(started.told, QStringList{});
    }

    void aPasswordTypedOnceIsKeptForTheNextStart() {
        const Start first = start(ircChoice(), QStringLiteral("typed once"));
        QCOMPARE(first.password, QStringLiteral("typed once"));
        QCOMPARE(first.asked, 1);
        // The second start offers a different typed text. The first text comes back and nothing is
        // asked, which shows the first answer was written to the keyring.
        const Start second = start(ircChoice(), QStringLiteral("never asked"));
        QCOMPARE(second.password, QStringLiteral("typed once"));
        QCOMPARE(second.asked, 0);
        QCOMPARE(first.told + second.told, QStringList{});
    }

    void aCancelledQuestionKeepsNothing() {
        // An empty `typed` makes the question return `nullopt`. The result is an empty password
        // and no entry stored under the choice.
        const Start cancelled = start(ircChoice());
        QCOMPARE(cancelled.asked, 1);
        QVERIFY(cancelled.password.isEmpty());
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice())).outcome,
                 PasswordKeyring::Outcome::NotFound);
    }

    // Each row differs from the 6667 choice in exactly one field: port, host name, TLS, nick or
    // SASL account. Each of these must map to an entry of its own.
    void thePasswordOfOneServerIsNeverSentToAnother_data() {
        QTest::addColumn<ChatChoice>("other");
        ChatChoice choice = ircChoice(7000);
        QTest::newRow("another port") << choice;
        choice = ircChoice();
        choice.host = QStringLiteral("localhost");
        QTest::newRow("another server name") << choice;
        choice = ircChoice();
        choice.secure = true;
        QTest::newRow("the same server with TLS") << choice;
        choice = ircChoice();
        choice.nick = QStringLiteral("Cal");
        QTest::newRow("another nick") << choice;
        choice = ircChoice();
        choice.saslAccount = QStringLiteral("bea-account");
        QTest::newRow("the same nick logging in to an account") << choice;
    }
    // The typed answer is stored under the other choice's entry, while the 6667 entry keeps its
    // own password. That entry is forgotten at the end, because `init` clears only the three port
    // entries.
    void thePasswordOfOneServerIsNeverSentToAnother() {
        QFETCH(ChatChoice, other);
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice()), QStringLiteral("for 6667")).outcome,
                 PasswordKeyring::Outcome::Done);
        const Start started = start(other, QStringLiteral("for the other"));
        QCOMPARE(started.asked, 1);
        QCOMPARE(started.password, QStringLiteral("for the other"));
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice())).password, QStringLiteral("for 6667"));
        keyring_.forget(keyringEntryOf(other));
    }

    // With an account the password is the account's: kept under it, whatever nick goes with it.
    void anAccountsPasswordIsKeptUnderTheAccountWhateverTheNick() {
        ChatChoice asBea = ircChoice();
        asBea.saslAccount = QStringLiteral("bea-account");
        ChatChoice asCal = asBea;
        asCal.nick = QStringLiteral("Cal");
        // The entry's account is the SASL account, not the nick. That is why the Cal choice with
        // the same account finds what was typed for Bea.
        QCOMPARE(keyringEntryOf(asBea).account, QStringLiteral("bea-account"));
        const Start first = start(asBea, QStringLiteral("account secret"));
        QCOMPARE(first.asked, 1);
        const Start second = start(asCal);
        QCOMPARE(second.asked, 0);
        QCOMPARE(second.password, QStringLiteral("account secret"));
        // The nick-keyed entry for Bea stays empty: the password was kept only under the account.
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice())).outcome,
                 PasswordKeyring::Outcome::NotFound);
        keyring_.forget(keyringEntryOf(asBea));
    }

    // The stored password exists so the test can show it is neither returned nor replaced when the
    // keyring is not chosen.
    void withoutTheKeyringChosenItIsNeitherReadNorWritten() {
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice()), QStringLiteral("kept")).outcome,
                 PasswordKeyring::Outcome::Done);
        ChatChoice choice = ircChoice();
        choice.passwordInKeyring = false;
        choice.needsPassword = true;
        const Start started = start(choice, QStringLiteral("typed"));
        QCOMPARE(started.password, QStringLiteral("typed"));
        QCOMPARE(started.asked, 1);
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice())).password, QStringLiteral("kept"));
        // And the environment variable wins over both, for scripts and services.
        qputenv(kCardPasswordVariable, "from the environment");
        // Here the keyring is chosen and holds "kept", yet the variable's value is taken. The
        // variable is unset before the comparisons so a failing one does not leave it set for
        // later tests.
        const Start fromEnvironment = start(ircChoice());
        qunsetenv(kCardPasswordVariable);
        QCOMPARE(fromEnvironment.password, QStringLiteral("from the environment"));
        QCOMPARE(fromEnvironment.asked, 0);
    }

    void forgetInTheDialogRemovesThePasswordOfTheServerAndNickShown() {
        // Two entries are stored so the test can show that Forget removes only the entry for the
        // server and nick the dialog shows.
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice()), QStringLiteral("mine")).outcome,
                 PasswordKeyring::Outcome::Done);
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice(7000)), QStringLiteral("other")).outcome,
                 PasswordKeyring::Outcome::Done);
        ChatConnectionDialog dialog(ircChoice());
        // The box starts checked because the dialog was opened with `passwordInKeyring` set.
        QVERIFY(dialog.keyringBox->isChecked());
        QTest::mouseClick(dialog.forgetButton, Qt::LeftButton);
        QCOMPARE(dialog.keyringLabel->text(),
                 QStringLiteral("The password for irc://127.0.0.1:6667 as Bea was removed from "
                                "the keyring."));
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice())).outcome,
                 PasswordKeyring::Outcome::NotFound);
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice(7000))).password, QStringLiteral("other"));

        // A second Forget on the same entry reports that nothing is held rather than repeating the
        // removal text.
        QTest::mouseClick(dialog.forgetButton, Qt::LeftButton);
        QCOMPARE(dialog.keyringLabel->text(),
                 QStringLiteral("The keyring holds no password for irc://127.0.0.1:6667 as Bea."));
        // With an account, Forget removes the account's password and leaves the nick's.
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice()), QStringLiteral("nick's")).outcome,
                 PasswordKeyring::Outcome::Done);
        ChatChoice withAccount = ircChoice();
        withAccount.saslAccount = QStringLiteral("bea-account");
        QCOMPARE(keyring_.store(keyringEntryOf(withAccount), QStringLiteral("account's")).outcome,
                 PasswordKeyring::Outcome::Done);
        // The account is typed into the dialog, not set in the choice it was opened with. Forget
        // therefore acts on the dialog's current fields.
        dialog.accountEdit->setText(withAccount.saslAccount);
        QTest::mouseClick(dialog.forgetButton, Qt::LeftButton);
        QCOMPARE(dialog.keyringLabel->text(),
                 QStringLiteral("The password for irc://127.0.0.1:6667 as bea-account was removed "
                                "from the keyring."));
        QCOMPARE(keyring_.read(keyringEntryOf(withAccount)).outcome,
                 PasswordKeyring::Outcome::NotFound);
        QCOMPARE(keyring_.read(keyringEntryOf(ircChoice())).password, QStringLiteral("nick's"));
        // The account is cleared so the nick alone decides the next step.
        dialog.accountEdit->clear();

        dialog.nickEdit->clear();
        QTest::mouseClick(dialog.forgetButton, Qt::LeftButton);
        // With no nick there is no entry to name, and the label shows the same text as
        // `nickProblem` for an empty nick.
        QCOMPARE(dialog.keyringLabel->text(), nickProblem(QString()));
    }

    // The real program, started as a player starts it: the choice in chat.ini, the password in
    // the keyring only. The server lets it in only with that password.
    void theProgramTakesThePasswordFromTheKeyringAndWritesItNowhere() {
        // The server admits only clients giving "game-night". The host client joins first so it
        // can watch the channel for the card's JOIN.
        NgircdServer server({QStringLiteral("game-night")});
        QVERIFY2(server.start(), qPrintable(server.error()));
        RawIrcClient host;
        QVERIFY(host.joinAs(server.port(), "Sam", "#bingo", "game-night"));
        const ChatChoice choice = ircChoice(server.port());
        const QString settings = service_.home() + QStringLiteral("/config/bingocard");
        // Only the choice is written to the settings folder; the password goes into the keyring
        // alone.
        QVERIFY(writeChatChoice(settings, choice));
        QCOMPARE(keyring_.store(keyringEntryOf(choice), QStringLiteral("game-night")).outcome,
                 PasswordKeyring::Outcome::Done);

        const QString folder = service_.home() + QStringLiteral("/cards");
        QVERIFY(QDir().mkpath(folder));
        QProcess card;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the card's window start without a display. Stdout and stderr
        // share one log, with stderr appended.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        card.setProcessEnvironment(environment);
        card.setWorkingDirectory(folder);
        card.setStandardOutputFile(folder + QStringLiteral("/card.log"));
        card.setStandardErrorFile(folder + QStringLiteral("/card.log"), QIODevice::Append);
        card.start(besideTests(QStringLiteral("bingocard")), {});
        QVERIFY2(card.waitForStarted(10000), qPrintable(card.errorString()));
        // Seeing Bea join within 20 s means the program got the server password, which it could
        // only take from the keyring. The card is killed before the verdict so a failure leaves no
        // process running, and the log becomes the failure message.
        const std::optional<IrcMessage> joined = host.waitFor(
            [](const IrcMessage& m) { return m.command == "JOIN" && m.nick() == "Bea"; }, 20000);
        card.kill();
        card.waitForFinished(10000);
        QVERIFY2(joined, contents(folder + QStringLiteral("/card.log")).constData());

        // The card's folders, chat.ini, bingocard.ini, its log: no file outside the keyring's
        // own (encrypted) store holds the password.
        QVERIFY(QFileInfo::exists(settings + QStringLiteral("/chat.ini")));
        // Hidden files are included; only the keyring's own folder is skipped.
        QDirIterator files(service_.home(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!path.startsWith(service_.keyringFolder())) {
                QVERIFY2(!contents(path).contains("game-night"), qPrintable(path));
            }
        }
    }

    // Last: the keyring stays locked, as no prompt can be shown here to unlock it.
    void aLockedKeyringIsToldOnceAndThePlayerAsked() {
        // The password is stored before locking, as a store on a locked keyring reports
        // `Unavailable`.
        QCOMPARE(keyring_.store(keyringEntryOf(ircChoice()), QStringLiteral("locked away")).outcome,
                 PasswordKeyring::Outcome::Done);
        QVERIFY2(service_.lock(), qPrintable(service_.error()));
        const Start started = start(ircChoice(), QStringLiteral("typed instead"));
        QCOMPARE(started.password, QStringLiteral("typed instead"));
        QCOMPARE(started.asked, 1);
        // The problem is told exactly once, and the question is then put as if no keyring were
        // chosen.
        QCOMPARE(started.told, QStringList{QStringLiteral("The keyring cannot be used: it is "
                                                          "locked. The password is asked for "
                                                          "instead.")});
    }
};

// The declaration lets `QTest::addColumn` and `QFETCH` carry a `ChatChoice`.
Q_DECLARE_METATYPE(ChatChoice)

QTEST_MAIN(CardKeyringTest)
#include "test_card_keyring.moc"
