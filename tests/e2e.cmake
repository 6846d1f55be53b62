# End-to-end cases: the real game in its own virtual X server, driven by key presses and judged
# on shots of its window by a small pixel probe.
add_executable(valdrune-e2e-probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/probe.cpp)
target_link_libraries(valdrune-e2e-probe PRIVATE sfml-graphics)
target_link_libraries(valdrune-e2e-probe PRIVATE valdrune_warnings)
add_dependencies(valdrune_tests valdrune-e2e-probe)

foreach(case menu no-sound down-up credits window-mode first-room step-right escape exit
        fullscreen-option pause record-by-hand)
    add_test(NAME e2e.${case}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run.sh ${case}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(e2e.${case} PROPERTIES TIMEOUT 120)
endforeach()
