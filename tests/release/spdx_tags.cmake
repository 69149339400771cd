# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source, script or build file of the repository does not begin with its licence tag,
# in the comment form of its language, after a "#!" or "<?xml" first line if it has one. With
# -DADD=ON it puts the tag into every such file instead, and names them.
#   cmake [-DADD=ON] -P tests/release/spdx_tags.cmake
# Data, pictures, documents and generated files carry no tag; nor does a file that names a licence
# elsewhere in its first lines, which is left for a person to look at.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
endif()

set(licence GPL-3.0-or-later)
# The AppStream metadata is under a licence of its own, as it says itself.
set(metadata_licence CC0-1.0)

# The files of the repository: those git knows or would add, else all outside the build folders.
find_program(GIT_PROGRAM git)
set(files "")
if(GIT_PROGRAM)
    execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} ls-files --cached --others
            --exclude-standard
        OUTPUT_VARIABLE listed RESULT_VARIABLE git_result ERROR_QUIET)
    if(git_result EQUAL 0)
        string(REPLACE "\n" ";" files "${listed}")
    endif()
endif()
if(NOT files)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
    list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git|.*/node_modules)/")
endif()

set(faults "")
set(added "")
foreach(file IN LISTS files)
    set(path ${SOURCE_DIR}/${file})
    if(file STREQUAL "" OR NOT EXISTS ${path} OR IS_DIRECTORY ${path})
        continue()
    endif()
    get_filename_component(name ${file} NAME)
    file(READ ${path} head LIMIT 512)
    string(FIND "${head}" "\n" end)
    if(end LESS 0)
        string(LENGTH "${head}" end)
    endif()
    string(SUBSTRING "${head}" 0 ${end} first_line)

    set(id ${licence})
    if(name MATCHES "\\.metainfo\\.xml(\\.in)?$")
        set(id ${metadata_licence})
    endif()
    if(name MATCHES "\\.(c|cc|cpp|h|hpp|js|mjs|cjs|ts|qml)$")
        set(tag "// SPDX-License-Identifier: ${id}")
    elseif(name MATCHES "\\.css$")
        set(tag "/* SPDX-License-Identifier: ${id} */")
    elseif(name MATCHES "\\.(xml|html|qrc|ui)(\\.in)?$")
        set(tag "<!-- SPDX-License-Identifier: ${id} -->")
    elseif(name MATCHES "\\.[1-8](\\.in)?$")
        set(tag ".\\\" SPDX-License-Identifier: ${id}")
    elseif(name STREQUAL "CMakeLists.txt" OR first_line MATCHES "^#!"
            OR name MATCHES "\\.(cmake|sh|py|desktop|service|service\\.in)$")
        set(tag "# SPDX-License-Identifier: ${id}")
    else()
        continue()
    endif()

    # The tag follows a line that must stay first: a script's interpreter, an XML declaration.
    set(at 0)
    if(first_line MATCHES "^(#!|<\\?xml|<!DOCTYPE)")
        math(EXPR at "${end} + 1")
    endif()
    string(LENGTH "${tag}" tag_length)
    string(SUBSTRING "${head}" ${at} ${tag_length} found)
    if(found STREQUAL tag)
        continue()
    endif()
    if(NOT ADD OR head MATCHES "SPDX-License-Identifier")
        string(APPEND faults "\n  ${file}: \"${tag}\"")
        continue()
    endif()
    file(READ ${path} text)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(SUBSTRING "${text}" ${at} -1 after)
    file(WRITE ${path} "${before}${tag}\n${after}")
    string(APPEND added "\n  ${file}")
endforeach()

if(added)
    message(STATUS "The licence tag was added to:${added}")
endif()
if(faults)
    message(FATAL_ERROR "Files without their licence tag where it belongs:${faults}")
endif()
