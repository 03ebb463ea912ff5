# The web page's site in build-web/site/: the page (web/), the screen library from npm
# (web/node_modules, installed by scripts/deps web), the samples, the list of the programs the
# page offers, beside the programs' modules. Plain files for any static host.
set(site ${CMAKE_BINARY_DIR}/site)
set(xterm ${PROJECT_SOURCE_DIR}/web/node_modules/@xterm/xterm)
if(NOT EXISTS ${xterm}/lib/xterm.mjs)
  message(FATAL_ERROR "xterm.js is missing from web/node_modules: run scripts/deps web")
endif()

# The screen programs, in the order of programs.txt; a plain command has no screen to show.
set(entries "")
foreach(line IN LISTS SUITE_PROGRAM_SUMMARIES)
  string(REGEX MATCH "^([a-z0-9]+) +(.*)$" matched "${line}")
  if(NOT CMAKE_MATCH_1 IN_LIST SUITE_SCREEN_PROGRAMS)
    continue()
  endif()
  string(REPLACE "\"" "\\\"" summary "${CMAKE_MATCH_2}")
  list(APPEND entries "{\"name\": \"${CMAKE_MATCH_1}\", \"summary\": \"${summary}\"}")
endforeach()
list(JOIN entries ",\n  " entries)
file(CONFIGURE OUTPUT ${site}/programs.json CONTENT "[\n  ${entries}\n]\n")

file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html
  ${PROJECT_SOURCE_DIR}/web/*.mjs ${PROJECT_SOURCE_DIR}/web/*.css ${PROJECT_SOURCE_DIR}/web/*.svg)
set(samples ${PROJECT_SOURCE_DIR}/samples/DATA6 ${PROJECT_SOURCE_DIR}/samples/DATA3
  ${PROJECT_SOURCE_DIR}/samples/DATA4)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/samples ${site}/xterm
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${site}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${samples} ${site}/samples/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${xterm}/lib/xterm.mjs ${xterm}/css/xterm.css
    ${xterm}/LICENSE ${site}/xterm/
  DEPENDS ${page_files} ${samples}
  COMMENT "Copying the page, xterm.js and the samples into the site" VERBATIM)
