# The dungeon checker as a designer runs it: on the shipped dungeon it must find nothing at all.
add_test(NAME DungeonCheck.ShippedDungeonIsSound
    COMMAND valdrune-check ${CMAKE_SOURCE_DIR}/assets/dungeon.json)
set_tests_properties(DungeonCheck.ShippedDungeonIsSound PROPERTIES
    PASS_REGULAR_EXPRESSION "; 0 errors, 0 warnings"
    FAIL_REGULAR_EXPRESSION "error:|warning:")

# A broken dungeon ends with status 1 and names the fault.
add_test(NAME DungeonCheck.BrokenDungeonFails
    COMMAND sh -c "\"$0\" \"$1\" | grep -q 'the goal cannot be reached' && { \"$0\" \"$1\"; test $? -eq 1; }"
        $<TARGET_FILE:valdrune-check> ${CMAKE_CURRENT_SOURCE_DIR}/CheckLockedDoor.json)

# Pictures of every room, drawn with the built sprite sheet (needs a display, like the other
# tests that load textures).
set(VALDRUNE_ROOM_PICTURES ${CMAKE_BINARY_DIR}/room-pictures)
add_test(NAME DungeonCheck.RendersEveryRoom
    COMMAND sh -c "rm -rf \"$1\" && \"$0\" --render \"$1\" \"$2\" && test -f \"$1/overview.png\" && test -f \"$1/room-00.png\""
        $<TARGET_FILE:valdrune-check> ${VALDRUNE_ROOM_PICTURES}
        ${CMAKE_SOURCE_DIR}/assets/dungeon.json)
