#pragma once
// The one conversion of typed and stored numbers: sign, decimals, exponent (E or D), &H and
// &O, rounding halves to even, and the 16-bit range; and the one format numbers are shown in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

enum class NumberStatus { Valid, Invalid, Overflow };

struct TypedNumber {
  NumberStatus status = NumberStatus::Invalid;
  std::int16_t value = 0;
};

// An entry typed at Console::readInteger: only blanks and tabs may surround the number;
// an empty entry is 0.
TypedNumber parseTypedInteger(std::string_view entry);

struct FieldNumber {
  bool overflow = false;
  std::int16_t value = 0;
};

// A field of a data file: what follows the number is ignored, a field without digits is 0.
FieldNumber parseFieldInteger(std::string_view field);

// An entry typed at Console::readLine: nullopt when it must be typed again (an unquoted comma).
std::optional<std::string> parseTypedText(std::string_view entry);

// The suite's number format on the screen: sign place (blank or '-'), digits, one trailing
// blank.
std::string formatNumber(std::int16_t value);

}  // namespace console
