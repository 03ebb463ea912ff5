# console_layer(NAME SOURCES ... [USES lower layers ...]): one layer of the console library, the
# folder console/NAME as the static library console_NAME, linked to the layers it USES and to
# nothing above. The build checks that the folder's files include console headers only from
# the layer itself and the layers below it, so an include that runs back up fails to build.
set(CONSOLE_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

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
  file(GLOB files CONFIGURE_DEPENDS *.h *.cpp)
  console_check_includes(${target} "${name};${below}" ${files})
  set_property(GLOBAL APPEND PROPERTY CONSOLE_CORE_LAYERS ${target})
endfunction()

# console_check_includes(TARGET ALLOWED FILES...): TARGET builds only once FILES include no
# console/<layer>/ header outside the ALLOWED layers, and no header beyond the C++ standard
# library (no operating system's header: the platform stays in its own folders).
function(console_check_includes target allowed)
  set(files "")
  foreach(file ${ARGN})
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${file})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DALLOWED=${allowed}" "-DFILES=${files}" -DSTAMP=${stamp}
      -P ${CONSOLE_LAYER_CHECK}
    DEPENDS ${files} ${CONSOLE_LAYER_CHECK}
    COMMENT "Checking the includes of ${target} against its layers" VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()
