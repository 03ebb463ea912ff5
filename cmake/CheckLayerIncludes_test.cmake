# cmake -DCHECK=cmake/CheckLayerIncludes.cmake -DWORK=dir -P CheckLayerIncludes_test.cmake
# The layer check on a small tree made in WORK: each case one file with one include, and
# whether the check lets it pass or the text its refusal must hold, file and line included.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
foreach(header console/base/Cp437.h console/data/DataFile.h console/dialogue/Console.h
    console/posix/PosixTerminal.h console/platform/ProgramMain.h prog/ProgProgram.h)
  file(WRITE "${WORK}/${header}" "#pragma once\n")
endforeach()
set(core "console/base;console/data;console/dialogue")
set(failures "")

# expect(FOLDER FILE ALLOWED STANDARD_ONLY LINE EXPECTED): FILE, two lines of comment then
# LINE, checked as a file of FOLDER; EXPECTED is "pass" or a part of the refusal.
function(expect folder file allowed standard_only line expected)
  set(path "${WORK}/${folder}/${file}")
  file(WRITE "${path}" "// A case of the layer check.\n\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DFOLDER=${folder}
    "-DALLOWED=${allowed}" -DSTANDARD_ONLY=${standard_only} -DFILES=${path}
    -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(REGEX REPLACE "\n *" " " errors "${errors}")
  file(REMOVE "${path}")
  if(expected STREQUAL "pass")
    if(NOT status EQUAL 0)
      string(APPEND failures "\n  ${folder}/${file}: ${line}: refused: ${errors}")
    endif()
  elseif(status EQUAL 0)
    string(APPEND failures "\n  ${folder}/${file}: ${line}: passed")
  else()
    string(FIND "${errors}" "${folder}/${file}:3: ${expected}" at)
    if(at EQUAL -1)
      string(APPEND failures "\n  ${folder}/${file}: ${line}: refused, but not with \
'${expected}': ${errors}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(data "console/base;console/data")
set(platform "${core};console/platform")
# Spelled from the top, beside the file, from a neighbour folder: the same file each time.
expect(console/data A.cpp "${data}" ON "#include \"console/base/Cp437.h\"" pass)
expect(console/data A.cpp "${data}" ON "#include \"DataFile.h\"" pass)
expect(console/data A.cpp "${data}" ON "#include \"../base/Cp437.h\"" pass)
expect(console/data A.cpp "${data}" ON "#include <vector>" pass)
expect(console/data A.cpp "${data}" ON "// #include \"console/dialogue/Console.h\"" pass)
expect(prog A.cpp "${core};prog" ON "#include \"ProgProgram.h\"" pass)
expect(console/platform A.cpp "${platform}" OFF "#include <unistd.h>" pass)
# Above the folder's line however it is spelled.
expect(console/data A.cpp "${data}" ON "#include \"../dialogue/Console.h\""
  "#include \"../dialogue/Console.h\": a file of console/dialogue/")
expect(console/data A.cpp "${data}" ON "  #  include \"console/dialogue/Console.h\""
  "#  include \"console/dialogue/Console.h\": a file of console/dialogue/")
expect(console/data A.cpp "${data}" ON "%:include \"console/dialogue/Console.h\""
  "%:include \"console/dialogue/Console.h\": a file of console/dialogue/")
expect(prog A.cpp "${core};prog" ON "#include \"../console/posix/PosixTerminal.h\""
  "#include \"../console/posix/PosixTerminal.h\": a file of console/posix/")
expect(console/platform A.cpp "${platform}" OFF "#include \"console/posix/PosixTerminal.h\""
  "#include \"console/posix/PosixTerminal.h\": a file of console/posix/")
expect(console/platform A.cpp "${platform}" OFF "#include <console/posix/PosixTerminal.h>"
  "#include <console/posix/PosixTerminal.h>: a file of console/posix/")
expect(console/posix sub/A.cpp "${platform};console/posix" OFF "#include \"../../data/DataFile.h\""
  pass)
# What the check cannot follow, and what lies outside the tree.
expect(console/data A.cpp "${data}" ON "#include HEADER" "#include HEADER: an include the check")
expect(console/data A.cpp "${data}" ON "#include \\" "#include \\: a directive cut")
expect(console/data A.cpp "${data}" ON "#include \"PosixTerminal.h\""
  "#include \"PosixTerminal.h\": names no file")
expect(console/data A.cpp "${data}" ON "#include <unistd.h>"
  "#include <unistd.h>: a header beyond the C++ standard library")

if(failures)
  message(FATAL_ERROR "The layer check went wrong:${failures}")
endif()
message("layer check: every case as expected")
