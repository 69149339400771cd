# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshot scripts' set-up, with the package tools replaced by stand-ins that record their
# calls: nothing is installed.
add_test(NAME screens_setup
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_screens_setup.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(screens_setup PROPERTIES TIMEOUT 60)
