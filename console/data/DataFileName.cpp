/*
 * Vets a typed name, then respells it: checkFileName tests the CP437 bytes, first as a whole, then
 * part by part between separators, and returns the first error met, while fileSystemName converts
 * without checking anything.
 */
#include "console/data/DataFileName.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/base/Cp437.h"

namespace console {

namespace {

constexpr std::string_view kRefusedCharacters = "\"+,:;<=>[]|";

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "." and ".." name directories, not files with dots in them.
bool isComponentAccepted(std::string_view component, std::size_t lengthLimit) {
  if (component == "." || component == "..") return true;
  if (component.size() > lengthLimit) return false;
  std::size_t dots = 0;
  for (const char c : component) dots += c == '.' ? 1 : 0;
  // "a.txt" passes and "a.b.txt" does not; an empty part, as in "a//b", passes.
  return dots <= 1;
}

}  // namespace

std::optional<ErrorCode> checkFileName(const std::string& name, FileSystem::NameLimits limits) {
  if (name.empty()) return ErrorCode::BadFileNameOrNumber;
  if (name.size() > limits.path) return ErrorCode::BadFileName;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Without the cast, bytes from 128 up would be negative where char is signed, and refused
    // here.
    if (static_cast<unsigned char>(c) < 32) return ErrorCode::BadFileName;
    // "C:x" keeps its colon; "1:x" and "ab:x" are refused.
    const bool driveSeparator = c == ':' && i == 1 && isAsciiLetter(name[0]);
    if (!driveSeparator && kRefusedCharacters.find(c) != std::string_view::npos) {
      return ErrorCode::BadFileName;
    }
  }
  const std::string_view path = name;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(limits.separators, start);
    if (end == std::string_view::npos) end = path.size();
    if (!isComponentAccepted(path.substr(start, end - start), limits.part)) {
      return ErrorCode::BadFileName;
    }
    // After the last part this gives size + 1, which ends the loop.
    start = end + 1;
  }
  return std::nullopt;
}

std::string fileSystemName(const std::string& name) {
  std::string path;
  // Only a starting size: characters beyond ASCII take several bytes in UTF-8.
  path.reserve(name.size());
  for (const char ch : name) {
    appendUtf8(path, cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  }
  return path;
}

}  // namespace console
