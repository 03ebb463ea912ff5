# The Windows zip built by CPack (scripts/package-windows): the programs at the top, each .exe
# on its own, the samples with their README, and a README for Windows users.
install(FILES ${PROJECT_SOURCE_DIR}/samples/DATA3 ${PROJECT_SOURCE_DIR}/samples/DATA4
  ${PROJECT_SOURCE_DIR}/samples/DATA6 ${PROJECT_SOURCE_DIR}/samples/README.md
  DESTINATION samples)
# The README lists the programs with their lines of programs.txt, one column for the names.
set(SUITE_PROGRAM_LIST)
foreach(line IN LISTS SUITE_PROGRAM_SUMMARIES)
  string(REGEX MATCH "^([a-z0-9]+) +(.*)" line "${line}")
  set(name "${CMAKE_MATCH_1}.exe")
  string(LENGTH "${name}" width)
  math(EXPR pad "16 - ${width}")
  if(pad LESS 1)
    set(pad 1)
  endif()
  string(REPEAT " " ${pad} pad)
  list(APPEND SUITE_PROGRAM_LIST "  ${name}${pad}${CMAKE_MATCH_2}")
endforeach()
list(JOIN SUITE_PROGRAM_LIST "\n" SUITE_PROGRAM_LIST)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
  ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION . RENAME copyright.txt)

# The zip is the package; `cpack -G NSIS` makes an installer of the same files as well
# (scripts/package-windows --installer).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs that study the history of lottery drawings")
set(CPACK_PACKAGE_VENDOR "The lottosuite authors")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_DISPLAY_NAME "Lottery history suite")
set(CPACK_NSIS_PACKAGE_NAME "Lottery history suite")
include(CPack)
