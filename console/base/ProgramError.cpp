#include "console/base/ProgramError.h"

#include <cstdio>
#include <string_view>

namespace console {

std::string FailPlace::segmentOffset() const {
  // The segment names the source file (a hash of its name), the offset its line.
  std::string_view name(file);
  if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::uint32_t hash = 2166136261U;
  for (char ch : name) {
    hash = (hash ^ static_cast<std::uint8_t>(ch)) * 16777619U;
  }
  const unsigned segment = (hash ^ (hash >> 16)) & 0xFFFFU;
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, line & 0xFFFFU);
  return text;
}

}  // namespace console
