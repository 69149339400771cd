// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyring/password_keyring.h"
#include "support/secret_service.h"

#include <QDirIterator>
#include <QTest>

// Passwords in a real Secret Service (gnome-keyring-daemon on a bus of the test's own): kept per
// server, port, kind of connection and account, read back, removed, and never in a file in the
// clear.
class PasswordKeyringTest : public QObject {
    Q_OBJECT

    SecretService service_;
    PasswordKeyring keyring_;
    // The entry is host, port, TLS and account. Each `_data` row below changes one of these.
    const KeyringEntry sam_{QStringLiteral("irc.example.org"), 6697, true, QStringLiteral("Sam")};

private slots:
    void initTestCase() {
        service_.use();
        QVERIFY2(service_.start(), qPrintable(service_.error()));
    }

    void aStoredPasswordIsReadBackWholeAndReplacedByANewOne_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("game-night");
        // Spaces at both ends must come back unchanged, not trimmed.
        QTest::newRow("spaces at the ends") << QStringLiteral("  two words  ");
        QTest::newRow("beyond ASCII") << QStringLiteral("sécret-ß-€-数");
    }
    // An old password is stored first, so the second store has to replace it rather than add a
    // second entry.
    void aStoredPasswordIsReadBackWholeAndReplacedByANewOne() {
        QFETCH(QString, password);
        QCOMPARE(keyring_.store(sam_, QStringLiteral("the old one")).outcome,
                 PasswordKeyring::Outcome::Done);
        QCOMPARE(keyring_.store(sam_, password).outcome, PasswordKeyring::Outcome::Done);
        const PasswordKeyring::Result read = keyring_.read(sam_);
        QCOMPARE(read.outcome, PasswordKeyring::Outcome::Done);
        QCOMPARE(read.password, password);
    }

    void aPasswordIsNeverReadForAnotherServerOrAccount_data() {
        QTest::addColumn<KeyringEntry>("other");
        QTest::newRow("another server")
            << KeyringEntry{QStringLiteral("irc.example.net"), 6697, true, QStringLiteral("Sam")};
        QTest::newRow("another port")
            << KeyringEntry{QStringLiteral("irc.example.org"), 7000, true, QStringLiteral("Sam")};
        QTest::newRow("the same server in the clear")
            << KeyringEntry{QStringLiteral("irc.example.org"), 6697, false, QStringLiteral("Sam")};
        QTest::newRow("another nick")
            << KeyringEntry{QStringLiteral("irc.example.org"), 6697, true, QStringLiteral("Kim")};
        // "Sa" begins "Sam", so a read that matched by prefix would wrongly find Sam's password.
        QTest::newRow("a nick that only begins the same")
            << KeyringEntry{QStringLiteral("irc.example.org"), 6697, true, QStringLiteral("Sa")};
    }
    void aPasswordIsNeverReadForAnotherServerOrAccount() {
        QFETCH(KeyringEntry, other);
        QCOMPARE(keyring_.store(sam_, QStringLiteral("for Sam alone")).outcome,
                 PasswordKeyring::Outcome::Done);
        const PasswordKeyring::Result read = keyring_.read(other);
        QCOMPARE(read.outcome, PasswordKeyring::Outcome::NotFound);
        QVERIFY(read.password.isEmpty());
        // Nor does forgetting another entry touch it.
        QCOMPARE(keyring_.forget(other).outcome, PasswordKeyring::Outcome::NotFound);
        QCOMPARE(keyring_.read(sam_).password, QStringLiteral("for Sam alone"));
    }

    void theServerNameIsTheSameInAnyCase() {
        QCOMPARE(keyring_.store(sam_, QStringLiteral("any case")).outcome,
                 PasswordKeyring::Outcome::Done);
        // Only the host's letter case differs, and the read still finds the entry: host names
        // match whatever their case.
        KeyringEntry shouted = sam_;
        shouted.host = QStringLiteral("IRC.Example.ORG");
        QCOMPARE(keyring_.read(shouted).password, QStringLiteral("any case"));
    }

    void forgottenPasswordsAreGoneAndForgettingTwiceSaysSo() {
        QCOMPARE(keyring_.store(sam_, QStringLiteral("soon gone")).outcome,
                 PasswordKeyring::Outcome::Done);
        QCOMPARE(keyring_.forget(sam_).outcome, PasswordKeyring::Outcome::Done);
        QCOMPARE(keyring_.read(sam_).outcome, PasswordKeyring::Outcome::NotFound);
        // A second forget reports `NotFound`, telling "already gone" apart from a removal.
        QCOMPARE(keyring_.forget(sam_).outcome, PasswordKeyring::Outcome::NotFound);
    }

    void noFileOutsideTheKeyringsOwnStoreHoldsThePassword() {
        const QString password = QStringLiteral("needle-in-the-haystack");
        QCOMPARE(keyring_.store(sam_, password).outcome, PasswordKeyring::Outcome::Done);
        QCOMPARE(keyring_.read(sam_).password, password);
        int filesLookedAt = 0;
        // System files are included. Files that cannot be opened are skipped, while every file
        // read is counted.
        QDirIterator files(service_.home(), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                continue; // the bus's socket
            }
            const QByteArray bytes = file.readAll();
            ++filesLookedAt;
            // The password may not appear in the clear anywhere, not even inside the keyring's own
            // folder.
            QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(path));
            if (!path.startsWith(service_.keyringFolder())) {
                // Not even under the account's name: the keyring keeps that too.
                QVERIFY2(!bytes.contains(sam_.key().toUtf8()), qPrintable(path));
            }
        }
        // Without a file read, the checks above would pass on nothing. The `login.keyring` file
        // shows the store was written under `keyringFolder()`.
        QVERIFY(filesLookedAt > 0);
        QVERIFY(QFileInfo::exists(service_.keyringFolder() + QStringLiteral("/login.keyring")));
    }

    // Last: the keyring stays locked, as no prompt can be shown here to unlock it.
    void aLockedKeyringIsToldApartFromAnEmptyOne() {
        QCOMPARE(keyring_.store(sam_, QStringLiteral("locked away")).outcome,
                 PasswordKeyring::Outcome::Done);
        QVERIFY2(service_.lock(), qPrintable(service_.error()));
        // All three calls run against the locked keyring before the loop starts. Each must report
        // `Unavailable` with the locked text, not `NotFound`.
        for (const PasswordKeyring::Result& result :
             {keyring_.read(sam_), keyring_.store(sam_, QStringLiteral("new")),
              keyring_.forget(sam_)}) {
            QCOMPARE(result.outcome, PasswordKeyring::Outcome::Unavailable);
            QCOMPARE(result.problem, QStringLiteral("The keyring cannot be used: it is locked."));
            QVERIFY(result.password.isEmpty());
        }
    }
};

// The declaration lets a `KeyringEntry` be a test data column read by `QFETCH`.
Q_DECLARE_METATYPE(KeyringEntry)

QTEST_GUILESS_MAIN(PasswordKeyringTest)
#include "test_password_keyring.moc"
