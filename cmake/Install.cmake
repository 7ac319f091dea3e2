# Installing: the game and its tools in bin/, its assets in share/pictile/Resources, and what a
# desktop needs to list it: a .desktop entry, the icon in the hicolor theme at several sizes and
# AppStream metadata. The game finds its assets from where its binary is, so the tree works
# wherever it is put. CPack makes a Debian package of the same, its dependencies computed from
# the binaries. pictile-levels stays out: it checks the repo's levels/ with the build's spelling
# dictionaries, an authoring step.
set(PICTILE_APP_ID com.pictile.game)
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(PICTILE_RELEASE_DATE 2026-12-24)  # of the release PROJECT_VERSION names, for AppStream

# Debian keeps games in /usr/games; elsewhere (~/.local, say) the game goes with the tools.
set(PICTILE_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Where the game's binary is installed, below the prefix (the Debian package: games)")
install(TARGETS pictile RUNTIME DESTINATION ${PICTILE_GAME_BINDIR})
install(TARGETS pictile-scramble pictile-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PICTILE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pictile/Resources)
install(FILES ${linux}/${PICTILE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${linux}/${PICTILE_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${PICTILE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PICTILE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${linux}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/CREDITS.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pictile)
# What Debian asks of every package: the copyright file, and the changelog compressed for good
# (gzip -n, so the same tree gives the same bytes).
set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
configure_file(${debian}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nc INPUT_FILE ${CMAKE_BINARY_DIR}/changelog
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${debian}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pictile)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictile)
set(CPACK_PACKAGE_VENDOR Pictile)
set(CPACK_PACKAGE_CONTACT "Pictile developers <pictile@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game: one photo, four words, two-letter tiles")
set(CPACK_PACKAGE_DESCRIPTION
  "Each stage shows a photo as the common hint for four words; the player\nassembles them from a tray of two-letter tiles, with the mouse, a finger or\nthe keyboard. Seven languages, coins and hints, saved progress.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time with the sound device, so the binaries' own list cannot show it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Checked when cpack runs: without these, CPack makes a package with no computed dependencies.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageTools.cmake)
include(CPack)
