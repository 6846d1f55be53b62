# VALDRUNE_FUZZ=ON builds the libFuzzer harnesses of tests/fuzz (clang only). Everything is
# instrumented for coverage and built with ASan and UBSan, so configure a build folder of its own:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVALDRUNE_FUZZ=ON
#   cmake --build build-fuzz --target valdrune_fuzz_pack valdrune_fuzz_picture
# tests/fuzz/run.sh replays the corpus and runs each harness for a while.
if(NOT VALDRUNE_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VALDRUNE_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

set(VALDRUNE_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(${VALDRUNE_FUZZ_FLAGS})
add_link_options(-fsanitize=address,undefined)

# Each harness links the one layer it fuzzes.
# Sources past the layer are compiled into the harness (a tool's parts that live in no library).
function(valdrune_fuzzer name source layer)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${source} ${ARGN})
    target_link_libraries(${name} PRIVATE ${layer})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE valdrune_warnings)
endfunction()

valdrune_fuzzer(valdrune_fuzz_pack PackFuzz.cpp valdrune_media)
valdrune_fuzzer(valdrune_fuzz_dungeon DungeonFuzz.cpp valdrune_dungeon)
valdrune_fuzzer(valdrune_fuzz_check CheckFuzz.cpp valdrune_checks)
valdrune_fuzzer(valdrune_fuzz_replay ReplayFuzz.cpp valdrune_game)
valdrune_fuzzer(valdrune_fuzz_picture PictureFuzz.cpp valdrune_media)
valdrune_fuzzer(valdrune_fuzz_wav WavFuzz.cpp valdrune_media)
valdrune_fuzzer(valdrune_fuzz_check_report CheckReportFuzz.cpp valdrune_checks
    ${CMAKE_SOURCE_DIR}/tools/check/RoomMap.cpp)
valdrune_fuzzer(valdrune_fuzz_art ArtFuzz.cpp valdrune_art)
target_compile_definitions(valdrune_fuzz_art PRIVATE VALDRUNE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
valdrune_fuzzer(valdrune_fuzz_settings SettingsFuzz.cpp valdrune_game)
