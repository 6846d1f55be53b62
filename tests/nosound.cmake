# The real game without a sound device: it starts, shows the menu and says so in at most one line.
add_test(NAME e2e.no-sound
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/no-sound.sh
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.no-sound PROPERTIES TIMEOUT 120)
