# `cpack` in the build folder makes vormex-invaders_<version>_<arch>.deb, installing under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")
set(CPACK_PACKAGE_NAME vormex-invaders)
set(CPACK_PACKAGE_VENDOR "Vormex invaders developers")
set(CPACK_PACKAGE_CONTACT "Vormex invaders developers <vormex-invaders@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game for one or two players on one keyboard")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Debian's policy puts a game's program in /usr/games. The package takes the program and its menu
# entry from the "debian-program" component, which a plain install leaves out, and everything
# else but the "program" component (bin/ and its entry).
set(program ${CPACK_PACKAGING_INSTALL_PREFIX}/games/vormex-invaders)
configure_file(vormex-invaders.desktop.in debian/vormex-invaders.desktop @ONLY)
install(TARGETS vormex-invaders RUNTIME DESTINATION games COMPONENT debian-program EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/vormex-invaders.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT debian-program EXCLUDE_FROM_ALL)
get_cmake_property(CPACK_COMPONENTS_ALL COMPONENTS)
list(REMOVE_ITEM CPACK_COMPONENTS_ALL program)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vormex-invaders.example.org/")
# The Qt libraries the program links come from dpkg-shlibdeps; the platform plugins that Qt loads
# at run time and the font the windows are drawn with are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# The package's long description, under the summary line.
set(CPACK_PACKAGE_DESCRIPTION
"A formation of twenty invaders, four rows of five, marches sideways, steps
down at each edge and drops shots on the cannons. Each player moves a cannon
and fires; a bonus ship crosses the top of the window. Clear six levels to
win; the two players share three lives. The game's texts are French.")

include(CPack)
