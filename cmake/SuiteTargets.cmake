# suite_program(name): in the program's folder, main.cpp becomes the executable `name`, the
# other .cpp files the library `name_lib` (the dialogue flow and the analysis), and the
# *_test.cpp files the test binary `name_tests`.
function(suite_program name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp ${tests})
  if(NOT sources)
    return()
  endif()
  add_library(${name}_lib STATIC ${sources})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC console PRIVATE suite_warnings)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_lib suite_warnings)
    # The C++ runtime linked in: resolving the shared one's symbols took most of a start-up
    # (0.8 ms of some 1.4 ms, the first screen of a batch run). Not under the sanitizers,
    # whose runtimes expect the shared one.
    if(NOT SUITE_SANITIZE)
      target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    install(TARGETS ${name} RUNTIME DESTINATION bin)
  endif()
  if(SUITE_BUILD_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name}_lib console_testing GTest::gtest_main
      suite_warnings)
    gtest_discover_tests(${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
