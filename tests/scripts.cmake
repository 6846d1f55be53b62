# The scripts of the README: test.sh after play.sh runs the whole suite, and deps.sh without root.
add_test(NAME scripts.configure_order
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/configure-order.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/scripts-test)
set_tests_properties(scripts.configure_order PROPERTIES TIMEOUT 120)
add_test(NAME scripts.deps_without_root
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/deps-without-root.sh ${CMAKE_SOURCE_DIR})
