# Installing Valdrune like any other Linux game: a launcher on the PATH, the real binary and its
# data out of the way, a desktop entry with icons, AppStream metainfo, the two dungeon tools,
# their manual pages and the licence.
#
#   <prefix>/games/valdrune                  launcher (starts the game inside its data folder)
#   <prefix>/libexec/valdrune/valdrune       the game itself
#   <prefix>/lib/<triplet>/valdrune/valdrune-sound.so   its sound module
#   <prefix>/share/valdrune/data.pak         everything the game shows and plays
#   <prefix>/games/valdrune-pack, valdrune-check
#   <prefix>/share/man/man6                  valdrune.6.gz, valdrune-check.6.gz, valdrune-pack.6.gz
#   <prefix>/share/man/man5                  valdrune-dungeon.5.gz
#   <prefix>/share/doc/valdrune              copyright, changelog.gz, examples/ (dungeon.json, valdrune.conf)
#   <prefix>/share/applications, icons/hicolor, metainfo
include(GNUInstallDirs)

set(VALDRUNE_RELEASE_DATE "2026-12-21")
set(VALDRUNE_RELEASE_DATE_RFC2822 "Mon, 21 Dec 2026 12:00:00 +0000") # the same day, for the changelog
set(VALDRUNE_APP_ID "org.valdrune.valdrune")
# Games and their tools go to <prefix>/games, as the distributions keep them (/usr/games and
# /usr/local/games are on their default PATH). For an install into a home folder, -D it to bin.
set(VALDRUNE_GAMES_DIR "games" CACHE STRING "Folder under the prefix for the launcher and tools")
set(VALDRUNE_GAME_DIR "${CMAKE_INSTALL_LIBEXECDIR}/valdrune")
set(VALDRUNE_DATA_DIR "${CMAKE_INSTALL_DATADIR}/valdrune")
# Sizes of the hicolor icons: the 32 x 32 game icon and whole-number enlargements of it.
set(VALDRUNE_ICON_SIZES 32 64 128 256)

# The launcher finds the game and its data relative to itself. The relative paths are fixed
# here, from the relative install directories, so a different prefix or DESTDIR at install
# time keeps them right.
function(valdrune_shell_quote out text)
    string(REPLACE "'" "'\\''" text "${text}")
    set(${out} "'${text}'" PARENT_SCOPE)
endfunction()
file(RELATIVE_PATH launcher_to_game
    "${CMAKE_INSTALL_PREFIX}/${VALDRUNE_GAMES_DIR}" "${CMAKE_INSTALL_FULL_LIBEXECDIR}/valdrune/valdrune")
file(RELATIVE_PATH launcher_to_data
    "${CMAKE_INSTALL_PREFIX}/${VALDRUNE_GAMES_DIR}" "${CMAKE_INSTALL_FULL_DATADIR}/valdrune")
valdrune_shell_quote(VALDRUNE_LAUNCHER_TO_GAME "${launcher_to_game}")
valdrune_shell_quote(VALDRUNE_LAUNCHER_TO_DATA "${launcher_to_data}")
set(VALDRUNE_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/valdrune.in "${VALDRUNE_PACKAGING_OUT}/valdrune" @ONLY)
configure_file(packaging/${VALDRUNE_APP_ID}.metainfo.xml.in
    "${VALDRUNE_PACKAGING_OUT}/${VALDRUNE_APP_ID}.metainfo.xml" @ONLY)

# The icons come from the art generator's valdrune.png, which the data.pak command writes.
set(VALDRUNE_ICON_SOURCE "${VALDRUNE_ASSET_OUT}/valdrune.png")
set(VALDRUNE_ICON_FILES)
foreach(size ${VALDRUNE_ICON_SIZES})
    set(icon "${VALDRUNE_PACKAGING_OUT}/icons/${size}x${size}/valdrune.png")
    add_custom_command(
        OUTPUT "${icon}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${VALDRUNE_PACKAGING_OUT}/icons/${size}x${size}"
        COMMAND valdrune-icon "${VALDRUNE_ICON_SOURCE}" ${size} "${icon}"
        DEPENDS valdrune-icon "${CMAKE_BINARY_DIR}/data.pak"
        COMMENT "Making the ${size}x${size} desktop icon"
        VERBATIM)
    list(APPEND VALDRUNE_ICON_FILES "${icon}")
    install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${VALDRUNE_ICON_FILES})
# data.pak's command belongs to data_pak; ordering the targets keeps it from running twice.
add_dependencies(desktop_icons data_pak)

install(TARGETS valdrune RUNTIME DESTINATION "${VALDRUNE_GAME_DIR}")
install(TARGETS valdrune-sound LIBRARY DESTINATION "${VALDRUNE_SOUND_MODULE_DIR}")
install(FILES "${CMAKE_BINARY_DIR}/data.pak" DESTINATION "${VALDRUNE_DATA_DIR}")
install(PROGRAMS "${VALDRUNE_PACKAGING_OUT}/valdrune" DESTINATION "${VALDRUNE_GAMES_DIR}")
install(TARGETS valdrune-pack valdrune-check RUNTIME DESTINATION "${VALDRUNE_GAMES_DIR}")
install(FILES packaging/valdrune.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${VALDRUNE_PACKAGING_OUT}/${VALDRUNE_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Manual pages, the programs' in section 6 with the game they serve and the dungeon file's in
# section 5, compressed as the distributions keep them (-n: no name or time stamp in the file, so
# the same page makes the same bytes).
set(VALDRUNE_MAN_PAGES valdrune.6 valdrune-check.6 valdrune-pack.6 valdrune-dungeon.5)
set(VALDRUNE_MAN_FILES)
foreach(page ${VALDRUNE_MAN_PAGES})
    string(REGEX REPLACE ".*\\." "" section "${page}")
    configure_file(packaging/man/${page}.in "${VALDRUNE_PACKAGING_OUT}/man/${page}" @ONLY)
    set(compressed "${VALDRUNE_PACKAGING_OUT}/man/${page}.gz")
    add_custom_command(
        OUTPUT "${compressed}"
        COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh "${VALDRUNE_PACKAGING_OUT}/man/${page}"
                "${compressed}"
        DEPENDS "${VALDRUNE_PACKAGING_OUT}/man/${page}"
        COMMENT "Compressing the manual page ${page}"
        VERBATIM)
    list(APPEND VALDRUNE_MAN_FILES "${compressed}")
    install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endforeach()

# The licence in the machine-readable form packagers expect, and the release's changelog.
configure_file(packaging/changelog.in "${VALDRUNE_PACKAGING_OUT}/changelog" @ONLY)
set(VALDRUNE_CHANGELOG "${VALDRUNE_PACKAGING_OUT}/changelog.gz")
add_custom_command(
    OUTPUT "${VALDRUNE_CHANGELOG}"
    COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh "${VALDRUNE_PACKAGING_OUT}/changelog"
            "${VALDRUNE_CHANGELOG}"
    DEPENDS "${VALDRUNE_PACKAGING_OUT}/changelog"
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(packaging_docs ALL DEPENDS ${VALDRUNE_MAN_FILES} "${VALDRUNE_CHANGELOG}")
install(FILES packaging/copyright "${VALDRUNE_CHANGELOG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/valdrune")
# The shipped dungeon, for a designer to start one of their own from.
install(FILES assets/dungeon.json DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/valdrune/examples")
install(FILES packaging/valdrune.conf DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/valdrune/examples")

include(cmake/Packaging.cmake)
