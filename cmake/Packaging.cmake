# The Debian package of the desktop game: `cpack -G DEB` in a build folder makes
# morvanta_<version>_amd64.deb with the program in /usr/games, the assets in
# /usr/share/games/morvanta, the menu entry, the icons and the fonts' licences.
# Its Depends line comes from dpkg-shlibdeps: the SDL2 libraries it links.
set(MORVANTA_SHARE_DIR share/games/morvanta)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${MORVANTA_SHARE_DIR}
  PATTERN "replays" EXCLUDE)
file(GLOB MORVANTA_FONT_LICENCES ${PROJECT_SOURCE_DIR}/assets/fonts/*.LICENSE.txt)
install(FILES ${MORVANTA_FONT_LICENCES} ${PROJECT_SOURCE_DIR}/assets/fonts/README.md
  DESTINATION share/doc/morvanta/fonts)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvanta developers")
set(CPACK_PACKAGE_CONTACT "Morvanta developers <morvanta@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game: lead the zombies into water, fire and spikes")
set(CPACK_PACKAGE_INSTALL_DIRECTORY morvanta)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tap where the hero should walk; zombies chase it and die in water, fire or spikes.\n Fourteen levels, coins, a shop, sound and stored progress. Plays with the mouse,\n the keyboard or a gamepad.")
set(CPACK_STRIP_FILES ON)
include(CPack)
