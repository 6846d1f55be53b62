# `cpack -G DEB` from the build folder makes valdrune_<version>_<arch>.deb out of the install
# rules. Its dependencies are worked out by dpkg-shlibdeps from the libraries the binaries link.
set(CPACK_PACKAGE_NAME "valdrune")
set(CPACK_PACKAGE_VENDOR "The Valdrune team")
set(CPACK_PACKAGE_CONTACT "The Valdrune team <valdrune@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small retro dungeon game in isometric rooms")
set(CPACK_PACKAGE_DESCRIPTION
    "Valdrune is a small retro dungeon game. The player leads a hero from room to\n"
    "room, fights the monsters that guard them in real time with random rolls, and\n"
    "gathers keys, potions, armour and weapons on the way to the goal deep in the\n"
    "dungeon.\n"
    "\n"
    "The package also holds valdrune-check, which checks a dungeon description of\n"
    "one's own, and valdrune-pack, which builds and lists data packs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "valdrune")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
