# VALDRUNE_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, any
# report ending the process, and the standard library's own bounds checks. Use a build folder of
# its own: the flags apply to every target, the game library included.
option(VALDRUNE_SANITIZE "Build everything with ASan, UBSan and libstdc++ assertions" OFF)

if(VALDRUNE_SANITIZE)
    set(VALDRUNE_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${VALDRUNE_SANITIZE_FLAGS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
