# SUITE_PROGRAMS: the programs as programs.txt lists them, once for the whole build, of which
# SUITE_SCREEN_PROGRAMS ask on the screen and SUITE_COMMANDS work from their command line; and
# SUITE_PROGRAM_SUMMARIES, each one's line of the package description ("name  what it does").
file(STRINGS ${PROJECT_SOURCE_DIR}/programs.txt program_lines REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/programs.txt)
set(SUITE_PROGRAMS)
set(SUITE_SCREEN_PROGRAMS)
set(SUITE_COMMANDS)
set(SUITE_PROGRAM_SUMMARIES)
foreach(line IN LISTS program_lines)
  if(NOT line MATCHES "^([a-z0-9]+) +(screen|command) +(.*)$")
    message(FATAL_ERROR "programs.txt: '${line}' is not NAME, screen or command, and its text")
  endif()
  list(APPEND SUITE_PROGRAMS ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_2 STREQUAL "screen")
    list(APPEND SUITE_SCREEN_PROGRAMS ${CMAKE_MATCH_1})
  else()
    list(APPEND SUITE_COMMANDS ${CMAKE_MATCH_1})
  endif()
  string(LENGTH "${CMAKE_MATCH_1}" name_length)
  math(EXPR padding "12 - ${name_length}")
  string(REPEAT " " ${padding} gap)
  list(APPEND SUITE_PROGRAM_SUMMARIES "${CMAKE_MATCH_1}${gap}${CMAKE_MATCH_3}")
endforeach()

# suite_program(name SOURCES ... TESTS ...): in the program's folder, the SOURCES (the dialogue
# flow and the analysis) become the library `name_lib` on the pure console core, main.cpp the
# executable `name` on the whole console library, and the TESTS the test binary `name_tests`.
function(suite_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;TESTS")
  add_library(${name}_lib STATIC ${program_SOURCES})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC console_core PRIVATE suite_warnings suite_optimised)
  # The dialogue and the analysis see their own folder and the core only, never the platform.
  file(GLOB headers CONFIGURE_DEPENDS *.h)
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE folder)
  console_core_folders(core)
  console_check_includes(${name}_lib ${folder} "${core};${folder}" ON ${program_SOURCES}
    ${headers})

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib console suite_warnings suite_optimised)
  # The sound player it starts for its tunes.
  if(TARGET lottosuite-sound)
    add_dependencies(${name} lottosuite-sound)
  endif()
  # The C++ runtime linked in: resolving the shared one's symbols took most of a start-up
  # (0.8 ms of some 1.4 ms, the first screen of a batch run). Not under the sanitizers,
  # whose runtimes expect the shared one.
  if(SUITE_SANITIZE)
    target_sources(${name} PRIVATE ${SUITE_SANITIZER_DEFAULTS})
  elseif(EMSCRIPTEN)
    # The page's module of the program (NAME.js and NAME.wasm in the site).
    target_link_libraries(${name} PRIVATE suite_web_program)
    return()
  else()
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  # The Windows zip has the programs at its top, where a double click finds them.
  if(WIN32)
    install(TARGETS ${name} RUNTIME DESTINATION .)
  else()
    install(TARGETS ${name} RUNTIME DESTINATION bin)
  endif()

  if(SUITE_BUILD_TESTS)
    add_executable(${name}_tests ${program_TESTS})
    target_link_libraries(${name}_tests PRIVATE ${name}_lib test_support GTest::gtest_main
      suite_warnings)
    gtest_discover_tests(${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
