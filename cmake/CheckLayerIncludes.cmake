# cmake -DALLOWED=a;b -DFILES=f1;f2 -DSTAMP=file -P CheckLayerIncludes.cmake
# Fails naming each file and include of a console layer outside ALLOWED, and each include of a
# header that is not the C++ standard library's (an operating system's, a library's): the core
# and the programs' dialogue and analysis are portable, and meet the platform only through
# their seams. Else touches STAMP.
cmake_minimum_required(VERSION 3.25)
set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution expected filesystem format forward_list fstream functional
  future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale
  map memory memory_resource mutex new numbers numeric optional ostream print queue random
  ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
  stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)
set(faults "")
set(platform "")
foreach(file ${FILES})
  file(STRINGS ${file} includes REGEX "^#include \"console/[a-z]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"console/([a-z]+)/.*" "\\1" layer "${line}")
    if(NOT layer IN_LIST ALLOWED)
      string(APPEND faults "\n  ${file}: ${line} (layer '${layer}' is not below this one)")
    endif()
  endforeach()
  file(STRINGS ${file} includes REGEX "^#include <")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include <([^>]*)>.*" "\\1" header "${line}")
    if(NOT header IN_LIST standard_headers)
      string(APPEND platform "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "An include runs up the console library's layers:${faults}")
endif()
if(platform)
  message(FATAL_ERROR "A header beyond the C++ standard library in the portable core or a \
program's dialogue (they belong to the platform's folders, such as console/posix/ and \
console/audio/, or to a program's main.cpp):${platform}")
endif()
file(TOUCH ${STAMP})
