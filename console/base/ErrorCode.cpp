/*
 * Finds an error's message by scanning a fixed table for its code, with a generic text when no
 * entry matches. The returned views point at string literals, so callers may keep them for the
 * whole run.
 */
#include "console/base/ErrorCode.h"

#include <array>
#include <utility>

namespace console {

std::string_view errorText(ErrorCode code) {
  using enum ErrorCode;
  // An enum value added without a row here still compiles and gets the fallback text; a new row
  // needs the size raised too.
  static constexpr std::array<std::pair<ErrorCode, std::string_view>, 19> kTexts = {{
      {IllegalFunctionCall, "Illegal function call"},
      {Overflow, "Overflow"},
      {OutOfMemory, "Out of memory"},
      {SubscriptOutOfRange, "Subscript out of range"},
      {DivisionByZero, "Division by zero"},
      {OutOfStringSpace, "Out of string space"},
      {BadFileNameOrNumber, "Bad file name or number"},
      {FileNotFound, "File not found"},
      {BadFileMode, "Bad file mode"},
      {FileAlreadyOpen, "File already open"},
      {DeviceIoError, "Device I/O error"},
      {DiskFull, "Disk full"},
      {InputPastEnd, "Input past end of file"},
      {BadFileName, "Bad file name"},
      {TooManyFiles, "Too many files"},
      {PermissionDenied, "Permission denied"},
      {DiskNotReady, "Disk not ready"},
      {PathFileAccessError, "Path/File access error"},
      {PathNotFound, "Path not found"},
  }};
  for (const auto& [number, text] : kTexts) {
    if (number == code) return text;
  }
  return "Unprintable error";
}

}  // namespace console
