# The game started where no X display answers: a clean refusal instead of an abort.
foreach(case unset absent-server)
    add_test(NAME display.none_${case}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/no-display.sh ${CMAKE_BINARY_DIR} ${case})
    set_tests_properties(display.none_${case} PROPERTIES TIMEOUT 30)
endforeach()
