# SPDX-License-Identifier: GPL-3.0-or-later
# The whole game in the real window loads the demo bridge from beside the test programs.
add_dependencies(test_whole_game wadapi)
# The draw check is tried against the real host engine.
target_link_libraries(test_draw_check PRIVATE bingohostengine)
