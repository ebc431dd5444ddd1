# Installing the game: cmake --install, and the Debian package built from the
# same rules by CPack (cpack -G DEB in the build folder).
#
# The game finds its data files in ../share/pitchmore/ from its own folder, so
# the game's folder and the data's share a parent: bin/ for cmake --install
# (~/.local/bin, /usr/local/bin), games/ in the package, as Debian keeps its
# games in /usr/games.

# What every install holds: the data files, the manual page (compressed, as
# man reads it and Debian wants it), the copyright and licence, the changelog.
set(PITCHMORE_DOC_DIR share/doc/pitchmore)
if(TARGET league_data)
  install(FILES ${CMAKE_BINARY_DIR}/Teams.Dat ${CMAKE_BINARY_DIR}/Fixtures.Dat
          DESTINATION share/pitchmore COMPONENT files)
endif()

set(PITCHMORE_PACKAGE_MAINTAINER "the Pitchmore - Soccer developers <pitchmore@example.org>"
    CACHE STRING "The maintainer named in the Debian package and its changelog")

# The copyright file in Debian's machine-readable form, its licence text
# taken from LICENSE: paragraphs indented by one space, a blank line written
# as a lone dot.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE PITCHMORE_LICENCE)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) [^\n]*\n\n" "" PITCHMORE_LICENCE_TERMS "${PITCHMORE_LICENCE}")
string(STRIP "${PITCHMORE_LICENCE_TERMS}" PITCHMORE_LICENCE_TERMS)
string(REPLACE "\n\n" "\n.\n" PITCHMORE_LICENCE_TERMS "${PITCHMORE_LICENCE_TERMS}")
string(REPLACE "\n" "\n " PITCHMORE_LICENCE_TERMS " ${PITCHMORE_LICENCE_TERMS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${PITCHMORE_DOC_DIR} COMPONENT files)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog.in @ONLY)

# gzip -9n: the best compression, and no name or time in the file, so the
# same page gives the same bytes. Without gzip the files go in as they are.
find_program(PITCHMORE_GZIP gzip)
set(PITCHMORE_COMPRESSED "")
function(pitchmore_install_doc source destination name)
  if(PITCHMORE_GZIP)
    set(built ${CMAKE_BINARY_DIR}/doc/${name})
    add_custom_command(
      OUTPUT ${built}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${built}
      COMMAND ${PITCHMORE_GZIP} -9nf ${built}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    set(PITCHMORE_COMPRESSED ${PITCHMORE_COMPRESSED} ${built}.gz PARENT_SCOPE)
    install(FILES ${built}.gz DESTINATION ${destination} COMPONENT files)
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name} COMPONENT files)
  endif()
endfunction()
pitchmore_install_doc(${CMAKE_SOURCE_DIR}/doc/pitchmore.6 share/man/man6 pitchmore.6)
pitchmore_install_doc(${CMAKE_BINARY_DIR}/doc/changelog.in ${PITCHMORE_DOC_DIR} changelog)
add_custom_target(pitchmore_docs ALL DEPENDS ${PITCHMORE_COMPRESSED})

# The game itself: bin/ for cmake --install; games/ only for the package.
install(TARGETS pitchmore RUNTIME DESTINATION bin COMPONENT game)
install(TARGETS pitchmore RUNTIME DESTINATION games COMPONENT package_game EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME pitchmore)
set(CPACK_PACKAGE_VENDOR "the Pitchmore - Soccer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "football management game for the text terminal")
# The package's long description, in lines that fit an 80-column terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Pitchmore - Soccer is a football management game for one player, played"
  "in an 80x25 text terminal in 16 colours with the keyboard alone."
  "You pick a difficulty and one of 92 clubs and manage it week by week in"
  "a league of four divisions and in the FA Cup: pick the first eleven,"
  "train the squad, buy and sell players, borrow from the bank, invest in a"
  "youth team and a bigger ground, and keep your job on the way from the"
  "bottom to the top.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL files package_game)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PITCHMORE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "SAVEGAME\\\\.DAT$")
include(CPack)
