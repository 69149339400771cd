# SPDX-License-Identifier: GPL-3.0-or-later
# The program itself is started with a bridge it must refuse.
add_dependencies(test_no_bridge_window bingocard incompletebridge)
