# cmake --install: the programs in bin, the assets in share/morvanta (copied: the build tree
# links them), the menu entry, the icons, the AppStream metadata and the man pages. The game
# looks for its assets in ../share/morvanta beside its bin folder first.
include(GNUInstallDirs)

set(MORVANTA_APP_ID com.kelvra.morvanta)
set(MORVANTA_RELEASE_DATE 2027-01-02)  # of the version in project()
set(MORVANTA_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# Debian's packages put games in /usr/games (scripts/package.sh says so); the game finds its
# assets from either, ../share/morvanta being the same folder.
set(MORVANTA_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game itself is installed (bin, or games)")
install(TARGETS morvanta RUNTIME DESTINATION ${MORVANTA_GAME_BINDIR} COMPONENT game)
install(TARGETS morvanta-save morvanta-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(TARGETS morvanta-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/morvanta COMPONENT game)
install(FILES ${MORVANTA_ASSETS_OUT}/leveldatafile DESTINATION ${CMAKE_INSTALL_DATADIR}/morvanta COMPONENT game)

install(FILES ${MORVANTA_PACKAGING}/${MORVANTA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/Resources/Image/UI/app_icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MORVANTA_APP_ID}.png COMPONENT game)
endforeach()
configure_file(${MORVANTA_PACKAGING}/${MORVANTA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${MORVANTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MORVANTA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# The man pages, from each program's --help.
set(man_pages)
function(morvanta_man_page target section summary component)
  set(page ${CMAKE_BINARY_DIR}/man/${target}.${section})
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target} -DSECTION=${section}
            "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DOUT=${page} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the man page ${target}.${section}"
    VERBATIM)
  set(man_pages ${man_pages} ${page} PARENT_SCOPE)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
morvanta_man_page(morvanta 6 "a casual tile-match game" game)
morvanta_man_page(morvanta-save 1 "print a Morvanta save file as JSON, or write one from JSON" game)
morvanta_man_page(morvanta-levels 1 "generate, solve and check Morvanta level layouts" game)
morvanta_man_page(morvanta-server 1 "the Morvanta reference server (SDK server and game servers)" server)
add_custom_target(man_pages ALL DEPENDS ${man_pages})
