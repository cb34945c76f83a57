# What `cmake --install` puts beside the program (desktop/CMakeLists.txt installs
# the program itself, its manual page, menu entry, AppStream data and icons): the
# assets in share/games/morvanta, where the program looks for them from
# games/morvanta, and the fonts' licences in share/doc/morvanta. The Debian
# packages (debian/) are made from this install tree; their copyright file
# carries the fonts' licences, so they leave the doc copies out.
set(MORVANTA_SHARE_DIR share/games/morvanta)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${MORVANTA_SHARE_DIR}
  PATTERN "replays" EXCLUDE
  PATTERN "*.LICENSE.txt" EXCLUDE
  PATTERN "README.md" EXCLUDE)
file(GLOB MORVANTA_FONT_LICENCES ${PROJECT_SOURCE_DIR}/assets/fonts/*.LICENSE.txt)
install(FILES ${MORVANTA_FONT_LICENCES} ${PROJECT_SOURCE_DIR}/assets/fonts/README.md
  DESTINATION share/doc/morvanta/fonts)
