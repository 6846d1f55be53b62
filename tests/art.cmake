# The art tests drive the generator's parsers directly.
target_link_libraries(valdrune_tests PRIVATE valdrune_art)
