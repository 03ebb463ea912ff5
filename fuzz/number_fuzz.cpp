// Arbitrary text through the three conversions. Besides not crashing: a typed number that is
// valid reads the same as a data-file field, an overflow is an overflow there too, a quoted
// or trimmed text value never grows, and the value printed back in decimal reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/base/NumberText.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

// libFuzzer calls its entry point by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const console::TypedNumber typed = console::parseTypedInteger(text);
  const console::FieldNumber field = console::parseFieldInteger(text);
  switch (typed.status) {
    case console::NumberStatus::Valid: {
      check(!field.overflow && field.value == typed.value);
      const console::TypedNumber again = console::parseTypedInteger(std::to_string(typed.value));
      check(again.status == console::NumberStatus::Valid && again.value == typed.value);
      break;
    }
    case console::NumberStatus::Overflow:
      check(field.overflow);
      break;
    case console::NumberStatus::Invalid:
      check(typed.value == 0);
      break;
  }
  if (field.overflow) {
    check(field.value == 0);
  }

  const auto line = console::parseTypedText(text);
  if (line) {
    check(line->size() <= text.size());
    check(text.find(*line) != std::string_view::npos);
  } else {
    // Only an unquoted comma, or something after a closing quote, makes it typed again.
    check(text.find(',') != std::string_view::npos || text.find('"') != std::string_view::npos);
  }
  return 0;
}
