// Numbers are converted exactly from their digits, never through floating point: only the
// first few significant digits and whether any non-zero digit follows them decide the
// rounding, so any length of digits and any exponent are safe.

#include "console/base/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace console {
namespace {

constexpr std::int32_t kMin = -32768;
constexpr std::int32_t kMax = 32767;
// A 16-bit value has at most 5 integer digits; one more digit decides the rounding.
constexpr std::size_t kKeptDigits = 8;
constexpr std::int64_t kExponentCap = 1'000'000'000;

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
  int value = -1;
  if (isDigit(c)) {
    value = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value < base ? value : -1;
}

struct Scan {
  bool hasDigits = false;
  bool overflow = false;
  std::int16_t value = 0;
  std::size_t end = 0;  // just after the number
};

std::size_t skipBlanksAndTabs(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isBlankOrTab(text[pos])) {
    ++pos;
  }
  return pos;
}

// &H hexadecimal or &O octal digits. Without digits it is no number at all.
Scan scanRadix(std::string_view text, std::size_t pos, int base) {
  Scan scan;
  std::int32_t value = 0;
  std::size_t i = pos + 2;
  for (; i < text.size(); ++i) {
    const int digit = digitValue(text[i], base);
    if (digit < 0) {
      break;
    }
    value = std::min(value * base + digit, kMax + 1);
    scan.hasDigits = true;
  }
  if (!scan.hasDigits) {
    return scan;
  }
  scan.end = i;
  scan.overflow = value > kMax;
  if (!scan.overflow) {
    scan.value = static_cast<std::int16_t>(value);
  }
  return scan;
}

// The value is 0.d1d2d3... x 10^pointPos with d1 the first non-zero digit.
struct Decimal {
  std::string digits;  // the first kKeptDigits significant digits
  bool nonZeroDropped = false;
  std::int64_t pointPos = 0;
  bool negative = false;

  void add(char c, bool beforePoint) {
    if (digits.empty() && c == '0') {
      if (!beforePoint) {
        --pointPos;
      }
      return;
    }
    if (beforePoint) {
      ++pointPos;
    }
    if (digits.size() < kKeptDigits) {
      digits += c;
    } else if (c != '0') {
      nonZeroDropped = true;
    }
  }

  // Rounded to the nearest whole number, an exact half to the even neighbour.
  [[nodiscard]] std::optional<std::int32_t> rounded() const {
    if (digits.empty() || pointPos < 0) {
      return 0;
    }
    if (pointPos > 5) {
      return std::nullopt;  // at least 100000
    }
    const auto intDigits = static_cast<std::size_t>(pointPos);
    std::int32_t whole = 0;
    for (std::size_t i = 0; i < intDigits; ++i) {
      whole = whole * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    }
    const int next = intDigits < digits.size() ? digits[intDigits] - '0' : 0;
    const bool beyondHalf =
        nonZeroDropped || (intDigits + 1 < digits.size() &&
                           digits.find_first_not_of('0', intDigits + 1) != std::string::npos);
    if (next > 5 || (next == 5 && (beyondHalf || whole % 2 != 0))) {
      ++whole;
    }
    return negative ? -whole : whole;
  }
};

// Reads the longest number that starts at `pos`: sign, digits, decimal point and digits, and
// an exponent (E or D, sign, digits) when digits follow its letter; or &H / &O.
Scan scanNumber(std::string_view text, std::size_t pos) {
  if (text[pos] == '&' && pos + 1 < text.size()) {
    const char kind = text[pos + 1];
    if (kind == 'H' || kind == 'h') {
      return scanRadix(text, pos, 16);
    }
    if (kind == 'O' || kind == 'o') {
      return scanRadix(text, pos, 8);
    }
    return {};
  }

  Decimal decimal;
  std::size_t i = pos;
  if (text[i] == '+' || text[i] == '-') {
    decimal.negative = text[i++] == '-';
  }
  bool hasDigits = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    decimal.add(text[i], true);
    hasDigits = true;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      decimal.add(text[i], false);
      hasDigits = true;
    }
  }
  if (!hasDigits) {
    return {};
  }

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExponent = text[j++] == '-';
    }
    if (j < text.size() && isDigit(text[j])) {
      std::int64_t exponent = 0;
      for (; j < text.size() && isDigit(text[j]); ++j) {
        exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentCap);
      }
      decimal.pointPos += negativeExponent ? -exponent : exponent;
      i = j;
    }
  }

  Scan scan;
  scan.hasDigits = true;
  scan.end = i;
  const auto value = decimal.rounded();
  scan.overflow = !value || *value < kMin || *value > kMax;
  if (!scan.overflow) {
    scan.value = static_cast<std::int16_t>(*value);
  }
  return scan;
}

}  // namespace

TypedNumber parseTypedInteger(std::string_view entry) {
  const std::size_t start = skipBlanksAndTabs(entry, 0);
  if (start == entry.size()) {
    return {NumberStatus::Valid, 0};
  }
  const Scan scan = scanNumber(entry, start);
  if (!scan.hasDigits || skipBlanksAndTabs(entry, scan.end) != entry.size()) {
    return {NumberStatus::Invalid, 0};
  }
  if (scan.overflow) {
    return {NumberStatus::Overflow, 0};
  }
  return {NumberStatus::Valid, scan.value};
}

FieldNumber parseFieldInteger(std::string_view field) {
  const std::size_t start = skipBlanksAndTabs(field, 0);
  if (start == field.size()) {
    return {};
  }
  const Scan scan = scanNumber(field, start);
  if (!scan.hasDigits) {
    return {};
  }
  return {scan.overflow, scan.value};
}

std::optional<std::string> parseTypedText(std::string_view entry) {
  const std::string_view text = entry.substr(std::min(skipBlanksAndTabs(entry, 0), entry.size()));
  if (!text.empty() && text.front() == '"') {
    const std::size_t close = text.find('"', 1);
    if (close == std::string_view::npos) {
      return std::string(text.substr(1));
    }
    if (text.find_first_not_of(' ', close + 1) != std::string_view::npos) {
      return std::nullopt;
    }
    return std::string(text.substr(1, close - 1));
  }
  if (text.find(',') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{}
                                                    : text.substr(0, last + 1));
}

std::string formatNumber(std::int16_t value) {
  std::string text(1, value < 0 ? '-' : ' ');
  const int magnitude = value < 0 ? -static_cast<int>(value) : value;
  text += std::to_string(magnitude);
  text += ' ';
  return text;
}

}  // namespace console
