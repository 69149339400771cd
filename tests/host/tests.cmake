# SPDX-License-Identifier: GPL-3.0-or-later
# The host engine is a library of its own, outside the card program's.
target_link_libraries(test_host_engine PRIVATE bingohostengine)
target_link_libraries(test_sealed_draw PRIVATE bingohostengine)

# The host program's tests link its parts; those that run the program itself find it by its path.
file(GLOB bingohost_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_bingohost_*.cpp)
foreach(source IN LISTS bingohost_tests)
    get_filename_component(name ${source} NAME_WE)
    target_link_libraries(${name} PRIVATE bingohostprogram)
    add_dependencies(${name} bingohost)
    target_compile_definitions(${name} PRIVATE BINGOHOST_PROGRAM="$<TARGET_FILE:bingohost>")
endforeach()

# The page on checking draws holds the test vectors and the Python lines the test runs.
target_compile_definitions(test_bingohost_verify PRIVATE
    FAIR_DRAWS_PAGE="${PROJECT_SOURCE_DIR}/docs/fair-draws.md")
