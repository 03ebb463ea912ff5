#pragma once
// The command line of drawimport:
//   drawimport [--numbers K] [--columns LIST] [--newest-first | --oldest-first] [--force]
//              INPUT OUTPUT
// and --help (-h) and --version. Read as a whole before anything is done, so that a usage
// error touches no file.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "ResultsImport.h"

namespace drawimport {

struct Invocation {
  enum class Action { Import, Help, Version };
  Action action = Action::Import;
  ImportOptions options;
  bool force = false;
  std::string input;
  std::string output;
};

inline constexpr int kMostNumbers = 99;

// The invocation, or the usage error to print (without the program name or the hint).
std::variant<Invocation, std::string> parseArguments(std::span<const std::string_view> arguments);

}  // namespace drawimport
