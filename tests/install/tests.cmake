# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder, as a package does, and checks what a desktop user gets;
# then makes the Debian package of it and checks that with lintian.
add_test(NAME installed_program
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_installed_program.sh
        ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
        ${BINGOCARD_APP_ID} ${BINGOCARD_INSTALL_BINDIR} ${BINGOCARD_BRIDGE_INSTALL_DIR})
set_tests_properties(installed_program PROPERTIES TIMEOUT 300)
