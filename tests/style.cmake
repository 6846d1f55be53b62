# The sources keep the tree's .clang-format.
add_test(NAME style.clang_format
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/style/clang-format.sh ${CMAKE_SOURCE_DIR})
