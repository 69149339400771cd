// SPDX-License-Identifier: GPL-3.0-or-later
#include "password_keyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

const QString PasswordKeyring::kService = QStringLiteral("bingocard IRC");

QString KeyringEntry::server() const {
    return QStringLiteral("%1://%2:%3")
        .arg(secure ? QStringLiteral("ircs") : QStringLiteral("irc"), host.toLower())
        .arg(port);
}

QString KeyringEntry::key() const {
    return server() + u' ' + account;
}

namespace {

// The Secret Service answers a search in a locked keyring that cannot be unlocked (no prompt can
// be shown) as if nothing were there; asked directly, it tells the two apart.
bool defaultKeyringLocked() {
    QDBusInterface collection(QStringLiteral("org.freedesktop.secrets"),
                              QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                              QStringLiteral("org.freedesktop.Secret.Collection"),
                              QDBusConnection::sessionBus());
    return collection.isValid() && collection.property("Locked").toBool();
}

// Why the store could not be reached, in the user's words rather than D-Bus's.
QString missingKeyring() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return QStringLiteral("there is no desktop session bus to reach it by.");
    }
    if (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
        return QStringLiteral("none runs in this desktop session (no Secret Service such as "
                              "gnome-keyring or KWallet).");
    }
    return QString();
}

PasswordKeyring::Result unavailable(const QString& why) {
    return {PasswordKeyring::Outcome::Unavailable, QString(),
            QStringLiteral("The keyring cannot be used: %1").arg(why)};
}

// Runs a job to its end, or until it has waited too long, and says how it went.
PasswordKeyring::Result run(QKeychain::Job& job, const KeyringEntry& entry) {
    job.setAutoDelete(false);
    // Never a file of QtKeychain's own in place of the keyring.
    job.setInsecureFallback(false);
    job.setKey(entry.key());
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(PasswordKeyring::kLongestWait, &loop, &QEventLoop::quit);
    job.start();
    if (!finished) {
        loop.exec();
    }
    if (!finished) {
        return unavailable(QStringLiteral("it did not answer within %1 seconds.")
                               .arg(PasswordKeyring::kLongestWait.count()));
    }
    switch (job.error()) {
    case QKeychain::NoError:
        return {PasswordKeyring::Outcome::Done, QString(), QString()};
    case QKeychain::EntryNotFound:
        if (defaultKeyringLocked()) {
            return unavailable(QStringLiteral("it is locked."));
        }
        return {PasswordKeyring::Outcome::NotFound, QString(), QString()};
    default:
        break;
    }
    if (defaultKeyringLocked()) {
        return unavailable(QStringLiteral("it is locked."));
    }
    if (const QString missing = missingKeyring(); !missing.isEmpty()) {
        return unavailable(missing);
    }
    const QString why = job.errorString();
    return unavailable(why.isEmpty() ? QStringLiteral("it refused.") : why + u'.');
}

} // namespace

PasswordKeyring::Result PasswordKeyring::read(const KeyringEntry& entry) const {
    QKeychain::ReadPasswordJob job(kService);
    Result result = run(job, entry);
    if (result.outcome == Outcome::Done) {
        result.password = job.textData();
    }
    return result;
}

PasswordKeyring::Result PasswordKeyring::store(const KeyringEntry& entry,
                                               const QString& password) const {
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(password);
    return run(job, entry);
}

PasswordKeyring::Result PasswordKeyring::forget(const KeyringEntry& entry) const {
    // QtKeychain reports no error for removing what is not there; a read first tells.
    const Result before = read(entry);
    if (before.outcome != Outcome::Done) {
        return {before.outcome, QString(), before.problem};
    }
    QKeychain::DeletePasswordJob job(kService);
    return run(job, entry);
}
