# What `cmake --install` puts where, and the Debian package that CPack builds from it: the
# game, the content tool, the sample pack, a launcher, a menu entry and an icon.
include(GNUInstallDirs)

set(HIMUR_PACK_DIR ${CMAKE_INSTALL_DATADIR}/himur/content-pack)

install(TARGETS himur RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET himur-content)
  install(TARGETS himur-content RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The sample pack is generated into the build tree; only its .dat files ship.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content-pack/ DESTINATION ${HIMUR_PACK_DIR}
  OPTIONAL FILES_MATCHING PATTERN "*.dat")
if(NOT EXISTS ${CMAKE_SOURCE_DIR}/content/CMakeLists.txt)
  message(STATUS "No sample pack in this tree: the package will hold no content pack")
endif()

# The launcher finds the pack relative to its own folder, so any install prefix works.
file(RELATIVE_PATH HIMUR_PACK_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${HIMUR_PACK_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/himur-play.in
  ${CMAKE_BINARY_DIR}/packaging/himur-play @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/himur-play DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/himur.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/himur.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# --- The Debian package -----------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME himur)
set(CPACK_PACKAGE_VENDOR "The Himur developers")
set(CPACK_PACKAGE_CONTACT "The Himur developers <himur@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hebrew quiz-and-betting game for two to four players")
# The long description below the summary line; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Players share one keyboard and one 640x480, 16-colour screen,
stake shekels on a question from a subject they pick at odds of 1:1 to 1:3 and answer
against a shrinking time bar. The first to a million, or the last one left, wins.
.
Comes with a sample content pack, which himur-play starts the game on, and with
himur-content, the tool that builds content packs from UTF-8 sources.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
find_program(HIMUR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HIMUR_DPKG_SHLIBDEPS)
  # The versions come from the libraries the binaries were linked against.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps not found (Debian's dpkg-dev): the package lists fixed dependencies")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.3.1), libstdc++6 (>= 12), libsdl2-2.0-0 (>= 2.0.12), libfribidi0 (>= 1.0.0)")
endif()
include(CPack)

# --- A check of the installed layout, run by ctest --------------------------------------
if(HIMUR_TESTS)
  add_test(NAME packaging.install_layout
    COMMAND ${CMAKE_SOURCE_DIR}/packaging/check-install-layout ${CMAKE_BINARY_DIR}
      ${CMAKE_BINARY_DIR}/packaging/install-check $<TARGET_EXISTS:himur-content>)
  himur_test_environment(packaging.install_layout)
endif()
