# SPDX-License-Identifier: GPL-3.0-or-later
# Every version has its entry in the changelog and in the AppStream releases, in step.
add_test(NAME changelog_entries
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
        -DMETAINFO=${PROJECT_SOURCE_DIR}/packaging/${BINGOCARD_APP_ID}.metainfo.xml.in
        -P ${CMAKE_CURRENT_LIST_DIR}/check_changelog.cmake)

# Every source, script and build file begins with its licence tag.
add_test(NAME licence_tags
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/spdx_tags.cmake)
