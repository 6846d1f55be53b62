# The playtest bot's tests (the bot itself, its planner and the soak) link the bot library.
target_link_libraries(valdrune_tests PRIVATE valdrune_bot)
