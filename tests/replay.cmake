# The recording reader's memory on damaged files: a binary of its own, since it counts every
# allocation through a replaced operator new.
add_executable(valdrune_replay_memory_tests ${CMAKE_CURRENT_SOURCE_DIR}/replay/ReaderMemoryTest.cpp)
target_link_libraries(valdrune_replay_memory_tests PRIVATE valdrune_game GTest::gtest_main)
target_compile_options(valdrune_replay_memory_tests PRIVATE -Wall -Wextra)
gtest_discover_tests(valdrune_replay_memory_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)
