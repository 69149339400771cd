# The host engine is a library of its own, outside the card program's.
target_link_libraries(test_host_engine PRIVATE bingohostengine)
