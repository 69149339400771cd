# Every fuzz target also runs in the normal test run, over generated inputs (see
# docs/fuzzing.md), so that the targets are exercised with any compiler.
foreach(target IN ITEMS settings_reader saved_cards_reader status_reader transcript_splitter
                    chat_reader)
    add_executable(fuzz_${target}_inputs
        ${PROJECT_SOURCE_DIR}/fuzz/fuzz_${target}.cpp
        ${CMAKE_CURRENT_LIST_DIR}/generated_inputs.cpp)
    target_link_libraries(fuzz_${target}_inputs PRIVATE bingocore)
    add_test(NAME fuzz_${target}_inputs COMMAND fuzz_${target}_inputs)
    set_tests_properties(fuzz_${target}_inputs PROPERTIES TIMEOUT 300)
endforeach()
