# Tests that press real keys and look at the real window. Each runs on an X display of its own
# (own-display.sh), since the keyboard, the focus and the screen are shared by every window on a
# display and the other tests open windows, some full screen, at any moment. The lock keeps these
# tests from starting their displays at the same time.
file(GLOB VALDRUNE_KEYBOARD_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/keyboard/*.cpp)
add_executable(valdrune_keyboard_tests ${VALDRUNE_KEYBOARD_TEST_SOURCES})
find_package(X11 REQUIRED)
target_link_libraries(valdrune_keyboard_tests PRIVATE valdrune_game GTest::gtest_main X11::X11)
target_link_libraries(valdrune_keyboard_tests PRIVATE valdrune_warnings)
target_compile_definitions(valdrune_keyboard_tests PRIVATE
    VALDRUNE_BUILD_DIR="${CMAKE_BINARY_DIR}" VALDRUNE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(valdrune_keyboard_tests PROPERTIES
    CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/keyboard/own-display.sh)
add_dependencies(valdrune_keyboard_tests data_pak valdrune)
gtest_discover_tests(valdrune_keyboard_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 120 RESOURCE_LOCK valdrune_keyboard)
