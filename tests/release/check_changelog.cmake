# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the version being built has no entry in CHANGELOG.md or in the AppStream releases, or
# when the two list other versions or dates.
#   cmake -DVERSION=X.Y -DCHANGELOG=CHANGELOG.md -DMETAINFO=FILE.metainfo.xml.in -P check_changelog.cmake
cmake_minimum_required(VERSION 3.25)
# The releases a file lists, each as "VERSION DATE": every line that `pick` finds must match
# `form`, which captures the version and the date.
function(releases_in file pick form form_text result)
    file(STRINGS ${file} lines REGEX "${pick}")
    set(releases "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "${form}")
            message(FATAL_ERROR "${file}: \"${line}\" is not of the form ${form_text}")
        endif()
        list(APPEND releases "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    endforeach()
    set(${result} ${releases} PARENT_SCOPE)
endfunction()

releases_in(${CHANGELOG} "^## \\[[0-9]"
    "^## \\[([^]]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$"
    "\"## [X.Y] - YYYY-MM-DD\"" changelog_releases)
releases_in(${METAINFO} "<release " "<release version=\"([^\"]+)\" date=\"([^\"]+)\""
    "<release version=\"X.Y\" date=\"YYYY-MM-DD\"" metainfo_releases)

set(faults "")
foreach(source IN ITEMS CHANGELOG METAINFO)
    string(TOLOWER ${source} name)
    set(versions ${${name}_releases})
    list(TRANSFORM versions REPLACE " .*" "")
    if(NOT VERSION IN_LIST versions)
        string(APPEND faults "\n  ${${source}} has no entry for ${VERSION}, the version being built")
    endif()
endforeach()
if(NOT changelog_releases STREQUAL metainfo_releases)
    string(APPEND faults "\n  the releases differ: CHANGELOG.md has \"${changelog_releases}\","
        " the AppStream metadata \"${metainfo_releases}\"")
endif()
if(faults)
    message(FATAL_ERROR "${faults}")
endif()
