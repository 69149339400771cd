# SPDX-License-Identifier: GPL-3.0-or-later
# Every fuzz target (fuzz/fuzz_*.cpp) also runs in the normal test run, over generated inputs (see
# docs/fuzzing.md), so that the targets are exercised with any compiler.
file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/fuzz_*.cpp)
foreach(source IN LISTS fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name}_inputs ${source} ${CMAKE_CURRENT_LIST_DIR}/generated_inputs.cpp)
    target_link_libraries(${name}_inputs PRIVATE bingoplay bingohostengine)
    # A target with a corpus (fuzz/corpus/<target without fuzz_>) runs over it as well, and over
    # fewer generated inputs: each of its inputs plays a longer session.
    string(REGEX REPLACE "^fuzz_" "" corpus ${name})
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus})
    if(IS_DIRECTORY ${corpus})
        add_test(NAME ${name}_inputs COMMAND ${name}_inputs 25000 20240611 ${corpus})
    else()
        add_test(NAME ${name}_inputs COMMAND ${name}_inputs)
    endif()
    set_tests_properties(${name}_inputs PROPERTIES TIMEOUT 300)
endforeach()
