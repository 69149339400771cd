// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Asks for a password on the terminal the program runs in, without showing what is typed.
// Nothing comes back when there is no terminal to ask on, or the input ended.
std::optional<QString> askPasswordOnTerminal(const QString& prompt);
