# Broken data.pak files and data/ folders given to the real game binary. Some cases press Return on
# the menu with xdotool, so each case runs on a display of its own like the keyboard tests (focus
# taken by another test's window would disable the game's controls), under the same lock that
# keeps those displays from starting at once.
file(GLOB VALDRUNE_HOSTILE_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/hostile/*.cpp)
add_executable(valdrune_hostile_tests ${VALDRUNE_HOSTILE_TEST_SOURCES}
    ${CMAKE_CURRENT_SOURCE_DIR}/PackTestSupport.cpp ${CMAKE_CURRENT_SOURCE_DIR}/PictureTestSupport.cpp)
target_link_libraries(valdrune_hostile_tests PRIVATE valdrune_game valdrune_test_support
    GTest::gtest_main)
target_link_libraries(valdrune_hostile_tests PRIVATE valdrune_warnings)
target_compile_definitions(valdrune_hostile_tests PRIVATE
    VALDRUNE_BUILD_DIR="${CMAKE_BINARY_DIR}" VALDRUNE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(valdrune_hostile_tests PROPERTIES
    CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/keyboard/own-display.sh)
add_dependencies(valdrune_hostile_tests data_pak valdrune)
gtest_discover_tests(valdrune_hostile_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 120 RESOURCE_LOCK valdrune_keyboard)
