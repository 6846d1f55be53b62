# Installing and packaging. The install and the .deb are each made once, from the finished build,
# by a setup test; the checks after them read what it made. The prefix has a space in it so that
# any unquoted path in the launcher or the install rules shows.
set(VALDRUNE_INSTALL_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/install)
set(VALDRUNE_STAGE_ROOT ${CMAKE_BINARY_DIR}/install-test/root)
set(VALDRUNE_STAGE_PREFIX "/opt/Valdrune Games")
set(VALDRUNE_STAGED "${VALDRUNE_STAGE_ROOT}${VALDRUNE_STAGE_PREFIX}")
set(VALDRUNE_DEB_OUT ${CMAKE_BINARY_DIR}/install-test/deb)

# Both setups run the install rules, which write install_manifest.txt into the build folder.
add_test(NAME install.stage
    COMMAND ${VALDRUNE_INSTALL_TESTS}/stage.sh ${CMAKE_BINARY_DIR} ${VALDRUNE_STAGE_ROOT}
            ${VALDRUNE_STAGE_PREFIX})
set_tests_properties(install.stage PROPERTIES
    FIXTURES_SETUP valdrune_staged RESOURCE_LOCK valdrune_install_rules)

add_test(NAME install.layout
    COMMAND ${VALDRUNE_INSTALL_TESTS}/layout.sh ${CMAKE_BINARY_DIR} ${VALDRUNE_STAGED})
add_test(NAME install.validators
    COMMAND ${VALDRUNE_INSTALL_TESTS}/validate.sh ${VALDRUNE_STAGED} ${PROJECT_VERSION})
add_test(NAME install.man_pages COMMAND ${VALDRUNE_INSTALL_TESTS}/man-pages.sh ${VALDRUNE_STAGED})
# The launcher test types on an X server of its own, so it needs no keyboard lock.
add_test(NAME install.launcher COMMAND ${VALDRUNE_INSTALL_TESTS}/launch.sh ${VALDRUNE_STAGED})
add_test(NAME install.options COMMAND ${VALDRUNE_INSTALL_TESTS}/options.sh ${VALDRUNE_STAGED})
set_tests_properties(install.layout install.validators install.man_pages install.launcher
    install.options PROPERTIES FIXTURES_REQUIRED valdrune_staged)
set_tests_properties(install.launcher PROPERTIES TIMEOUT 120)

add_test(NAME install.deb COMMAND ${VALDRUNE_INSTALL_TESTS}/deb.sh ${CMAKE_BINARY_DIR} ${VALDRUNE_DEB_OUT})
set_tests_properties(install.deb PROPERTIES
    FIXTURES_SETUP valdrune_deb RESOURCE_LOCK valdrune_install_rules TIMEOUT 180)
add_test(NAME install.deb_contents COMMAND ${VALDRUNE_INSTALL_TESTS}/deb-contents.sh ${VALDRUNE_DEB_OUT})
add_test(NAME install.lintian COMMAND ${VALDRUNE_INSTALL_TESTS}/lintian.sh ${VALDRUNE_DEB_OUT})
set_tests_properties(install.deb_contents install.lintian PROPERTIES FIXTURES_REQUIRED valdrune_deb)
set_tests_properties(install.lintian PROPERTIES TIMEOUT 180)
