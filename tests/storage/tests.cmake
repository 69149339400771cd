# SPDX-License-Identifier: GPL-3.0-or-later
# A program that saves the files until it is killed, for the test of killed saves.
add_executable(keep_saving ${CMAKE_CURRENT_LIST_DIR}/keep_saving.cpp)
target_link_libraries(keep_saving PRIVATE bingostorage bingoirc)
set_target_properties(keep_saving PROPERTIES AUTOMOC OFF)
add_dependencies(test_killed_saves keep_saving)
