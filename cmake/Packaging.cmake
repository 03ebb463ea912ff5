# What `cmake --install` puts in place beside the programs (manual pages, the samples with
# their README, the Debian documentation files), and the Debian package built by CPack.
include(GNUInstallDirs)

set(SUITE_SAMPLES_DIR /usr/share/${PROJECT_NAME}/samples)
set(SUITE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

# The program pages share their sections on keys, terminal, batch use and exit status:
# man/shared/NAME.roff fills @SUITE_MAN_NAME@ of every man/*.1.in.
file(GLOB shared_sections CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/shared/*.roff)
foreach(section_file IN LISTS shared_sections)
  get_filename_component(section ${section_file} NAME_WE)
  string(TOUPPER "SUITE_MAN_${section}" variable)
  string(REPLACE "-" "_" variable ${variable})
  file(READ ${section_file} text)
  string(STRIP "${text}" text)
  string(CONFIGURE "${text}" ${variable} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${section_file})
endforeach()

# Debian wants manual pages and changelogs compressed with gzip -9n (reproducible).
set(compressed_pages)
function(suite_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n < ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()

file(GLOB program_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1.in)
foreach(page_in IN LISTS program_pages)
  get_filename_component(page ${page_in} NAME_WLE)
  configure_file(${page_in} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  suite_gzip(${PROJECT_BINARY_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page}.gz)
  list(APPEND compressed_pages ${PROJECT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
suite_gzip(${PROJECT_SOURCE_DIR}/man/lottosuite-data.5 ${PROJECT_BINARY_DIR}/man/lottosuite-data.5.gz)
suite_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(manual_pages ALL DEPENDS ${compressed_pages}
  ${PROJECT_BINARY_DIR}/man/lottosuite-data.5.gz ${PROJECT_BINARY_DIR}/changelog.gz)

install(FILES ${PROJECT_BINARY_DIR}/man/lottosuite-data.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES ${PROJECT_SOURCE_DIR}/samples/DATA3 ${PROJECT_SOURCE_DIR}/samples/DATA4
  ${PROJECT_SOURCE_DIR}/samples/DATA6 ${PROJECT_SOURCE_DIR}/samples/README.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/samples)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${SUITE_DOC_DIR})

# The suite's licence, LICENSE, by its SPDX identifier. The Debian package has no field for it:
# it states it in its copyright file (packaging/copyright); CPack's licence settings carry it
# for the generators that have one.
set(SUITE_LICENSE MIT)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RPM_PACKAGE_LICENSE ${SUITE_LICENSE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lottery history suite developers <lottosuite@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The sound player (libexec/lottosuite/lottosuite-sound) plays the tunes through the sound
# server's client library or ALSA when they are there; without them the terminal bell plays.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, libasound2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs that study the history of lottery drawings")
# The description lists every program with its line of programs.txt.
set(program_lines)
foreach(line IN LISTS SUITE_PROGRAM_SUMMARIES)
  string(APPEND program_lines "\n ${line}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Programs for lottery players that read a plain-text file of past
drawings, the interactive ones each on an 80x25 text screen with framed
questions, and a command that makes such a file from published results:${program_lines}
.
Sample histories of a 6/49 lotto game and of 3- and 4-digit games are
included. Reports can be saved by piping the answers in and redirecting the
output.")
include(CPack)
