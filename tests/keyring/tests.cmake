# SPDX-License-Identifier: GPL-3.0-or-later
# The card's keyring test starts the real program, with its choice and password, as a player does.
add_dependencies(test_card_keyring bingocard)
