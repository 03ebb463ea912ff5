# cmake -DROOT=dir -DFOLDER=f -DALLOWED=a;b [-DSTANDARD_ONLY=ON] -DFILES=f1;f2 -DSTAMP=file
#   -P CheckLayerIncludes.cmake
# Fails naming the file and line of each include in FILES that the compiler would take from a
# folder of the tree (ROOT) outside ALLOWED. Each include is judged as the file it names: a
# quoted one is looked for beside its file, then from ROOT, as the compiler looks (so
# "../dialogue/Console.h" in console/data/ is console/dialogue/Console.h); an angled one from
# ROOT. A quoted include that names no file of the tree, and one the check cannot read (a
# macro, a line cut by a backslash), are refused too: headers from outside the tree are
# angled. With STANDARD_ONLY (the portable core, a program's dialogue and analysis), every
# angled header must be the C++ standard library's. Else touches STAMP.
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
# A directive as the preprocessor reads it: indented or not, spaced after the '#' (or its
# digraph) or not, after a comment or not.
set(directive "^[ \t]*(/\\*.*\\*/)?[ \t]*(#|%:)[ \t]*")
set(include_line "${directive}(include_next|include|import)([^a-z_].*)?$")
set(cut_line "${directive}[a-z_]*[ \t]*\\\\[ \t]*$")

set(faults "")
# fault(FILE LINE TEXT): one refusal, at the line of the file where LINE stands.
function(fault file line text)
  file(READ "${file}" content)
  string(FIND "${content}" "${line}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks number)
  math(EXPR number "${number} + 1")
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${ROOT}")
  string(STRIP "${line}" line)
  set(faults "${faults}\n  ${file}:${number}: ${line}: ${text}" PARENT_SCOPE)
endfunction()

# The folder of the tree that holds the file NAME names from FILE (QUOTED or angled), as
# the compiler finds it (console/LAYER, a program's, "." for the top); "" when it is no file
# of the tree.
function(resolve file name quoted out)
  set(found "")
  set(places "${ROOT}")
  if(quoted)
    cmake_path(GET file PARENT_PATH beside)
    set(places "${beside};${ROOT}")
  endif()
  foreach(place IN LISTS places)
    cmake_path(APPEND place "${name}" OUTPUT_VARIABLE candidate)
    cmake_path(NORMAL_PATH candidate)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      cmake_path(RELATIVE_PATH candidate BASE_DIRECTORY "${ROOT}" OUTPUT_VARIABLE found)
      if(found MATCHES "^(console/[^/]+|[^/]+)/")
        set(found "${CMAKE_MATCH_1}")
      else()
        set(found ".")
      endif()
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

list(JOIN ALLOWED ", " allowed_text)
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "${include_line}|${cut_line}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${cut_line}")
      fault("${file}" "${line}" "a directive cut by a backslash, which the check cannot read")
      continue()
    endif()
    string(REGEX REPLACE "${include_line}" "\\4" header "${line}")
    if(header MATCHES "^[ \t]*\"([^\"]*)\"")
      set(quoted ON)
    elseif(header MATCHES "^[ \t]*<([^>]*)>")
      set(quoted OFF)
    else()
      fault("${file}" "${line}" "an include the check cannot read: name the header itself")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    resolve("${file}" "${name}" ${quoted} folder)
    if(folder STREQUAL "")
      if(quoted)
        fault("${file}" "${line}" "names no file beside it nor from the top of the tree \
(a header from outside the tree is included in angle brackets)")
      elseif(STANDARD_ONLY AND NOT name IN_LIST standard_headers)
        fault("${file}" "${line}" "a header beyond the C++ standard library: ${FOLDER}/ is \
portable and meets the platform only through its seams")
      endif()
    elseif(NOT folder IN_LIST ALLOWED)
      fault("${file}" "${line}" "a file of ${folder}/, which ${FOLDER}/ may not include \
(it may include ${allowed_text})")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "An include breaks the layers of the console library \
(CONTRIBUTING.md, \"The layers\"):${faults}")
endif()
file(TOUCH "${STAMP}")
