# A whole scripted session (tests/leak/LeakRun.cpp). In a VALDRUNE_SANITIZE build LeakSanitizer
# watches it and fails the test on any leak at exit; tests/leak.supp lists the driver memory it
# ignores, each entry saying why. In other builds it runs plain, checking the session's script.
# (valgrind's memcheck also works on it but needs about six minutes under the software renderer.)
add_executable(valdrune_leak_run ${CMAKE_CURRENT_SOURCE_DIR}/leak/LeakRun.cpp)
target_link_libraries(valdrune_leak_run PRIVATE valdrune_game)
target_link_libraries(valdrune_leak_run PRIVATE valdrune_warnings)
target_compile_definitions(valdrune_leak_run PRIVATE VALDRUNE_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(valdrune_leak_run data_pak)

add_test(NAME LeakRun COMMAND valdrune_leak_run)
set_tests_properties(LeakRun PROPERTIES TIMEOUT 300)
if(VALDRUNE_SANITIZE)
    set_tests_properties(LeakRun PROPERTIES ENVIRONMENT
        "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/leak.supp:print_suppressions=0")
endif()
