# The console library's layers, and the check that holds every folder of console/ and every
# program's dialogue and analysis to what its line of the layer table (CONTRIBUTING.md) lets it
# include. An include is judged as the file the compiler takes for it, however it is spelled,
# so an include that runs back up a layer fails the build, naming the file and the line.
set(CONSOLE_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

# console_layer(NAME SOURCES ... [USES lower layers ...]): one layer of the portable core, the
# folder console/NAME as the static library console_NAME, linked to the layers it USES and to
# nothing above; its files may include those layers' headers and the C++ standard library's.
function(console_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES")
  set(target console_${name})
  add_library(${target} STATIC ${layer_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  set(below "")
  foreach(lower ${layer_USES})
    target_link_libraries(${target} PUBLIC console_${lower})
    get_target_property(lower_reach console_${lower} CONSOLE_LAYER_REACH)
    list(APPEND below ${lower_reach})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CONSOLE_LAYER_REACH "${name};${below}")
  target_link_libraries(${target} PRIVATE suite_warnings suite_optimised)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS *.h *.cpp)
  list(TRANSFORM below PREPEND console/)
  console_check_includes(${target} console/${name} "console/${name};${below}" ON ${files})
  set_property(GLOBAL APPEND PROPERTY CONSOLE_CORE_LAYERS ${target})
endfunction()

# console_core_folders(OUT): the core's folders, console/base ... console/dialogue.
function(console_core_folders out)
  get_property(layers GLOBAL PROPERTY CONSOLE_CORE_LAYERS)
  list(TRANSFORM layers REPLACE "^console_" "console/")
  set(${out} ${layers} PARENT_SCOPE)
endfunction()

# console_platform_folders(NAME:MAY_INCLUDE ...): the folders above the core, each with the
# others it may include besides the core and itself (`posix:platform:audio`), and any other
# folder of console/ that is not checked (`tests:-`). The target console_platform_layers
# (part of every build) checks each of them that exists; a folder of console/ named in no
# line, here or as a core layer, stops the configuration.
function(console_platform_folders)
  console_core_folders(core)
  set(known ${core})
  set(stamps "")
  foreach(entry ${ARGN})
    string(REPLACE ":" ";" entry "${entry}")
    list(POP_FRONT entry name)
    list(APPEND known console/${name})
    set(dir ${PROJECT_SOURCE_DIR}/console/${name})
    if(entry STREQUAL "-" OR NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    list(TRANSFORM entry PREPEND console/)
    set(allowed ${core} console/${name} ${entry})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
    console_include_check(stamp console/${name} "${allowed}" OFF ${files})
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(console_platform_layers ALL DEPENDS ${stamps})
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/console/*)
  foreach(folder ${folders})
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} AND NOT folder IN_LIST known)
      message(FATAL_ERROR "${folder}/ is in no line of the layer table: give it one in \
console/CMakeLists.txt (console_platform_folders) and in CONTRIBUTING.md")
    endif()
  endforeach()
endfunction()

# console_check_includes(TARGET FOLDER ALLOWED STANDARD_ONLY FILES...): TARGET builds only once
# FILES, of FOLDER, include files of the ALLOWED folders of the tree only and, with
# STANDARD_ONLY, no header beyond the C++ standard library.
function(console_check_includes target folder allowed standard_only)
  console_include_check(stamp ${folder} "${allowed}" ${standard_only} ${ARGN})
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# console_include_check(OUT FOLDER ALLOWED STANDARD_ONLY FILES...): the rule that checks FILES
# so; OUT is set to the file it touches once they pass.
function(console_include_check out folder allowed standard_only)
  set(files "")
  foreach(file ${ARGN})
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${file})
  endforeach()
  string(REPLACE "/" "_" stamp ${folder})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${stamp}.layers-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
      "-DALLOWED=${allowed}" -DSTANDARD_ONLY=${standard_only} "-DFILES=${files}"
      -DSTAMP=${stamp} -P ${CONSOLE_LAYER_CHECK}
    DEPENDS ${files} ${CONSOLE_LAYER_CHECK}
    COMMENT "Checking the includes of ${folder}/ against its layers" VERBATIM)
  set(${out} ${stamp} PARENT_SCOPE)
endfunction()
