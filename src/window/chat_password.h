// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyring/password_keyring.h"
#include "storage/chat_choice.h"

#include <QString>
#include <functional>
#include <optional>

// The keyring entry of an IRC choice: its server, and the SASL account, else the nick.
KeyringEntry keyringEntryOf(const ChatChoice& choice);

// The IRC password the card starts with (or joins a channel chosen in the dialog with), from the
// first place that has one: the environment variable (for scripts and services), the keyring when
// the choice keeps it there, or the player, asked through `ask` (nothing when the player cancels).
// A password the player types for a choice kept in the keyring is stored there for the next start.
// When the keyring cannot be used, `tell` says why, once, and the player is asked as without it.
QString chatPasswordAtStart(const ChatChoice& choice, const PasswordKeyring& keyring,
                            const std::function<std::optional<QString>()>& ask,
                            const std::function<void(const QString&)>& tell);
