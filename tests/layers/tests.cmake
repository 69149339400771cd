# SPDX-License-Identifier: GPL-3.0-or-later
# Includes point only downwards through the layers of src/.
add_test(NAME include_layers
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
