# valdrune-check --render on a dungeon of 100 rooms, written at test time: the overview goes on
# sheets of 48 rooms, so no picture grows with the number of rooms (needs a display).
set(VALDRUNE_MANY_ROOMS ${CMAKE_BINARY_DIR}/many-rooms)
add_test(NAME DungeonCheck.RendersManyRoomsOnSheets
    COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && { printf '{\"rooms\": [{\"message\": \"First\"}'; i=1; while [ $i -lt 100 ]; do printf ', {\"w\": 3, \"h\": 2}'; i=$((i + 1)); done; printf ']}'; } > \"$1/dungeon.json\" && \"$0\" --render \"$1/pictures\" \"$1/dungeon.json\" | grep -q 'the overview on 3 sheets' && test -f \"$1/pictures/overview.png\" && test -f \"$1/pictures/overview-3.png\" && test ! -e \"$1/pictures/overview-4.png\" && test -f \"$1/pictures/room-99.png\""
        $<TARGET_FILE:valdrune-check> ${VALDRUNE_MANY_ROOMS})
