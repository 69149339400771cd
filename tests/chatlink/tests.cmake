# SPDX-License-Identifier: GPL-3.0-or-later
# Scripted bridge libraries that the loader tests load at run time, like the program loads its
# bridge: one whole, one that lacks KillDDE.
foreach(lib scriptedbridge incompletebridge)
    add_library(${lib} SHARED ${CMAKE_CURRENT_LIST_DIR}/scripted_bridge.cpp)
    target_include_directories(${lib} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(${lib} PROPERTIES AUTOMOC OFF WINDOWS_EXPORT_ALL_SYMBOLS ON)
endforeach()
target_compile_definitions(incompletebridge PRIVATE SCRIPTED_WITHOUT_KILLDDE)
add_dependencies(test_bridge_loader scriptedbridge incompletebridge)

# The game against the simulated host loads the demo bridge from beside the test programs.
add_dependencies(test_demo_bridge wadapi)
