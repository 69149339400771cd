# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian changelog of the package from CHANGELOG.md: one entry for each released
# version, newest first, that points to the changes listed in the upstream changelog beside it.
# REVISION is the newest version's package revision; every older one was packaged once.
#   cmake -DCHANGELOG=CHANGELOG.md -DOUTPUT=FILE -DPACKAGE=NAME -DREVISION=N
#         -DMAINTAINER="NAME <E-MAIL>" -P debian_changelog.cmake
cmake_minimum_required(VERSION 3.25)

# The date of a release as Debian's changelog wants it (RFC 5322), at midnight UTC.
function(changelog_date iso result)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "${CHANGELOG}: \"${iso}\" is no date of the form YYYY-MM-DD")
    endif()
    set(year_text ${CMAKE_MATCH_1})
    set(month_text ${CMAKE_MATCH_2})
    set(day_text ${CMAKE_MATCH_3})
    math(EXPR year "${year_text}")
    string(REGEX REPLACE "^0" "" month "${month_text}")
    string(REGEX REPLACE "^0" "" day "${day_text}")
    # Sakamoto's rule for the day of the week, 0 for Sunday.
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR month_index "${month} - 1")
    list(GET month_offsets ${month_index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${month_index} month_name)
    set(${result} "${weekday_name}, ${day_text} ${month_name} ${year_text} 00:00:00 +0000"
        PARENT_SCOPE)
endfunction()

file(STRINGS ${CHANGELOG} releases
    REGEX "^## \\[[0-9][^]]*\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
set(text "")
set(revision ${REVISION})
foreach(heading IN LISTS releases)
    string(REGEX MATCH "^## \\[([^]]+)\\] - (.+)$" _ "${heading}")
    set(version ${CMAKE_MATCH_1})
    changelog_date(${CMAKE_MATCH_2} date)
    string(APPEND text
        "${PACKAGE} (${version}-${revision}) unstable; urgency=medium\n\n"
        "  * Release ${version}; its changes are in /usr/share/doc/${PACKAGE}/changelog.gz.\n\n"
        " -- ${MAINTAINER}  ${date}\n\n")
    set(revision 1)
endforeach()
string(REGEX REPLACE "\n\n$" "\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
