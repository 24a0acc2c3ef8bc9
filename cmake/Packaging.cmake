# What `cmake --install` puts where, and the Debian package that CPack builds from it: the
# game, the content tool, the sample pack, a launcher, a menu entry and an icon.
include(GNUInstallDirs)

set(HIMUR_PACK_DIR ${CMAKE_INSTALL_DATADIR}/himur/content-pack)

install(TARGETS himur RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET himur-content)
  install(TARGETS himur-content RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/templates/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/himur/templates OPTIONAL)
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

# The package's version: the project's, with the package's own release after it.
set(HIMUR_DEB_RELEASE 1)
set(HIMUR_DEB_VERSION ${PROJECT_VERSION}-${HIMUR_DEB_RELEASE})
set(CPACK_PACKAGE_CONTACT "The Himur developers <himur@himur.invalid>")

# The manual pages, written from each program's own usage (--help) and version, and the
# copyright and changelog that Debian wants beside every package's files. The game itself
# takes no arguments: its page is the launcher's.
set(HIMUR_DOC_BUILD ${CMAKE_BINARY_DIR}/packaging/doc)
set(HIMUR_MAN_PAGES)
function(himur_man_page name summary description)
  set(page ${HIMUR_DOC_BUILD}/${name}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HIMUR_DOC_BUILD}
    COMMAND ${CMAKE_COMMAND} ${ARGN} -DNAME=${name} -DSECTION=1 "-DSUMMARY=${summary}"
      "-DDESCRIPTION=${description}" -DOUTPUT=${page} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -9nf ${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake ${HIMUR_MAN_DEPENDS}
    COMMENT "Writing the manual page of ${name}"
    VERBATIM)
  set(HIMUR_MAN_PAGES ${HIMUR_MAN_PAGES} ${page}.gz PARENT_SCOPE)
endfunction()
set(HIMUR_MAN_DEPENDS ${CMAKE_BINARY_DIR}/packaging/himur-play)
himur_man_page(himur-play "play Himur, the Hebrew quiz-and-betting game"
  "Starts the game in FOLDER, whose .dat files it plays: the installed sample pack when no \
FOLDER is given. Two to four players share the keyboard, and Esc abandons a game."
  -DINTERPRETER=sh -DPROGRAM=${CMAKE_BINARY_DIR}/packaging/himur-play)
if(TARGET himur-content)
  set(HIMUR_MAN_DEPENDS himur-content)
  himur_man_page(himur-content "build, check and preview content packs of Himur"
    "Builds the game's .dat files from UTF-8 sources or a spreadsheet, checks a folder of .dat \
files against the game's limits, shows one in reading order, exports it to a spreadsheet, \
writes a quiz template and draws every screen of a pack as PNG files."
    -DPROGRAM=$<TARGET_FILE:himur-content>)
endif()
file(WRITE ${HIMUR_DOC_BUILD}/himur.1 ".so man1/himur-play.1\n")
add_custom_command(OUTPUT ${HIMUR_DOC_BUILD}/himur.1.gz ${HIMUR_DOC_BUILD}/changelog.Debian.gz
  COMMAND gzip -9nkf ${HIMUR_DOC_BUILD}/himur.1 ${HIMUR_DOC_BUILD}/changelog.Debian
  DEPENDS ${HIMUR_DOC_BUILD}/himur.1 ${HIMUR_DOC_BUILD}/changelog.Debian
  COMMENT "Compressing the game's manual page and the changelog"
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in
  ${HIMUR_DOC_BUILD}/changelog.Debian @ONLY)
add_custom_target(himur_package_docs ALL DEPENDS ${HIMUR_MAN_PAGES} ${HIMUR_DOC_BUILD}/himur.1.gz
  ${HIMUR_DOC_BUILD}/changelog.Debian.gz)
install(FILES ${HIMUR_MAN_PAGES} ${HIMUR_DOC_BUILD}/himur.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${HIMUR_DOC_BUILD}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/himur)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME himur)

# --- The Debian package -----------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME himur)
set(CPACK_PACKAGE_VENDOR "The Himur developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hebrew quiz-and-betting game for two to four players")
# The long description below the summary line; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Players share one keyboard and one 640x480, 16-colour screen, stake
shekels on a question from a subject they pick at odds of 1:1 to 1:3 and
answer against a shrinking time bar. The first to a million, or the last
one left, wins.
.
Comes with a sample content pack, which himur-play starts the game on, and
with himur-content, the tool that builds content packs from UTF-8 sources.")
# A game for classrooms with the tool teachers make its quizzes with; Debian's section for
# games wants its programs in /usr/games, where the launcher and the menu do not look.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${HIMUR_DEB_RELEASE})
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
    "libc6 (>= 2.34), libgcc-s1 (>= 3.3.1), libstdc++6 (>= 12), libsdl2-2.0-0 (>= 2.0.12), libasound2 (>= 1.0.16), libfribidi0 (>= 1.0.0), libzip4 (>= 1.7.0), libexpat1 (>= 2.2.0), zlib1g (>= 1:1.2.0)")
endif()
include(CPack)

# --- A check of the installed layout, run by ctest --------------------------------------
if(HIMUR_TESTS)
  add_test(NAME packaging.install_layout
    COMMAND ${CMAKE_SOURCE_DIR}/packaging/check-install-layout ${CMAKE_BINARY_DIR}
      ${CMAKE_BINARY_DIR}/packaging/install-check $<TARGET_EXISTS:himur-content> ${PROJECT_VERSION})
  himur_test_environment(packaging.install_layout)
endif()
