# `make package`: a Debian package of the program and its manual page, built by CPack. The
# dependencies come from dpkg-shlibdeps, so they name exactly the libraries the binary links.
include(GNUInstallDirs)

install(TARGETS tabulon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian keeps manual pages, the changelog and the copyright under /usr/share, the first two
# compressed without a time stamp.
set(TABULON_PACKAGE_FILES ${PROJECT_BINARY_DIR}/package-files)
add_custom_command(
  OUTPUT ${TABULON_PACKAGE_FILES}/tabulon.1.gz ${TABULON_PACKAGE_FILES}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TABULON_PACKAGE_FILES}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/tabulon.1 > ${TABULON_PACKAGE_FILES}/tabulon.1.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${TABULON_PACKAGE_FILES}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/tabulon.1 ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_files ALL
  DEPENDS ${TABULON_PACKAGE_FILES}/tabulon.1.gz ${TABULON_PACKAGE_FILES}/changelog.gz)
install(FILES ${TABULON_PACKAGE_FILES}/tabulon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TABULON_PACKAGE_FILES}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabulon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tabulon maintainers <maintainers@tabulon.invalid>")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "keep the records of a sports league
Tabulon keeps one sports league's divisions, teams, games and scores in a
keyboard-driven text-mode program, with standings, schedules and four more
reports on the screen, on the printer, in text files, as CSV or JSON, or as
a static web site.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The calendars name the league's time zone and define it from the system's database; without it
# their times are floating local times.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS tzdata)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tabulon.invalid/")
include(CPack)
