#pragma once
// The one catalogue of the suite's numbered errors: every code that an operation can raise,
// with the message the fatal ending and the recovery screen show for it.

#include <string_view>

namespace console {

// Each value is the error's number; each name is its message.
enum class ErrorCode : int {
  IllegalFunctionCall = 5,  // a call outside its range (locate, a tune string)
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,  // a table index outside the table
  DivisionByZero = 11,
  OutOfStringSpace = 14,
  BadFileNameOrNumber = 52,  // an empty file name
  FileNotFound = 53,
  BadFileMode = 54,  // a data file used in a mode it was not opened for
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  BadFileName = 64,  // a name the file system cannot accept
  TooManyFiles = 67,
  PermissionDenied = 70,  // refused by a lock or sharing rule (a plain refusal is 75)
  DiskNotReady = 71,
  PathFileAccessError = 75,  // refused otherwise: a read-only file, a directory name
  PathNotFound = 76,
};

// The message of `code`, or "Unprintable error" for a number without an entry.
std::string_view errorText(ErrorCode code);

}  // namespace console
