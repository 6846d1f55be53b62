# The recording reader's memory on damaged files: a binary of its own, since it counts every
# allocation through a replaced operator new.
add_executable(valdrune_replay_memory_tests ${CMAKE_CURRENT_SOURCE_DIR}/replay/ReaderMemoryTest.cpp)
target_link_libraries(valdrune_replay_memory_tests PRIVATE valdrune_game GTest::gtest_main)
target_link_libraries(valdrune_replay_memory_tests PRIVATE valdrune_warnings)
gtest_discover_tests(valdrune_replay_memory_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# The committed recordings (tests/replays/*.vdr), each replayed with --verify through the real
# game: a change to the game's logic shows as a summary that no longer matches.
# tests/replays/record.sh records the bot's ones again.
file(GLOB VALDRUNE_REPLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replays/*.vdr)
foreach(replay ${VALDRUNE_REPLAYS})
    get_filename_component(name ${replay} NAME_WE)
    add_test(NAME replay.${name} COMMAND valdrune --replay ${replay} --verify
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(replay.${name} PROPERTIES TIMEOUT 120
        ENVIRONMENT "ALSOFT_DRIVERS=null;LP_NUM_THREADS=1")
endforeach()
