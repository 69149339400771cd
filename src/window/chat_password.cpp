// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_password.h"

// The account part is the SASL account when one is set, else the nick, so the same server keeps
// separate passwords for a SASL login and for a plain nick.
KeyringEntry keyringEntryOf(const ChatChoice& choice) {
    return {choice.host, choice.port, choice.secure,
            choice.saslAccount.isEmpty() ? choice.nick : choice.saslAccount};
}

QString chatPasswordAtStart(const ChatChoice& choice, const PasswordKeyring& keyring,
                            const std::function<std::optional<QString>()>& ask,
                            const std::function<void(const QString&)>& tell) {
    // The environment variable wins before the choice is even looked at, so it also applies to a
    // choice that is not IRC; then the password is returned without touching the keyring or
    // asking.
    if (const QString fromEnvironment = qEnvironmentVariable(kCardPasswordVariable);
        !fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    if (choice.kind != ChatChoice::Kind::IrcServer) {
        return QString();
    }
    if (!choice.passwordInKeyring) {
        // A choice that does not keep its password in the keyring asks only when it needs one; a
        // cancelled prompt gives an empty password.
        return choice.asksPassword() ? ask().value_or(QString()) : QString();
    }
    const KeyringEntry entry = keyringEntryOf(choice);
    const PasswordKeyring::Result kept = keyring.read(entry);
    if (kept.outcome == PasswordKeyring::Outcome::Done) {
        return kept.password;
    }
    if (kept.outcome == PasswordKeyring::Outcome::Unavailable) {
        tell(kept.problem + QStringLiteral(" The password is asked for instead."));
        return ask().value_or(QString());
    }
    // Reached when the keyring was usable but gave no password. Only a non-empty typed password is
    // stored, so cancelling stores nothing and a later start asks again.
    const QString typed = ask().value_or(QString());
    if (!typed.isEmpty()) {
        const PasswordKeyring::Result stored = keyring.store(entry, typed);
        if (stored.outcome != PasswordKeyring::Outcome::Done) {
            tell(stored.problem + QStringLiteral(" The password was not remembered."));
        }
    }
    return typed;
}
