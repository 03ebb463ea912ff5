#pragma once
// Numbered errors and where in the program they happened.

#include <string>

#include "console/base/ErrorCode.h"

namespace console {

// A place in the program's source, shown in the fatal message as a segment and an offset (four
// hex digits, a colon and four hex digits): the same place always gives the same figure.
struct FailPlace {
  const char* file = "";
  unsigned line = 0;

  static constexpr FailPlace here(const char* file = __builtin_FILE(),
                                  unsigned line = __builtin_LINE()) {
    return {file, line};
  }
  [[nodiscard]] std::string segmentOffset() const;
};

// An error with its number; every one not handled by a program ends it through the fatal
// ending with the number's message.
struct ProgramError {
  ErrorCode code{};
  FailPlace where;
};

}  // namespace console
