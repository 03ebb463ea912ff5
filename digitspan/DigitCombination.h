#pragma once
// The combination typed on the entry screen: positions 1 to digitCount (3 or 4) as typed. Any
// 16-bit value is kept; one outside 0 to 9 simply never matches a digit of a drawing.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace digitspan {

inline constexpr int kMaxDigits = 4;

class DigitCombination {
 public:
  DigitCombination() = default;
  explicit DigitCombination(int digitCount) : digitCount_(digitCount) {}
  // At most kMaxDigits values; the count is the number given.
  DigitCombination(std::initializer_list<std::int16_t> digits)
      : digitCount_(static_cast<int>(digits.size())) {
    std::size_t p = 0;
    for (std::int16_t digit : digits) {
      digits_.at(p++) = digit;
    }
  }

  [[nodiscard]] int digitCount() const { return digitCount_; }
  [[nodiscard]] std::int16_t at(int position) const {
    return digits_[static_cast<std::size_t>(position - 1)];
  }
  std::int16_t& at(int position) { return digits_[static_cast<std::size_t>(position - 1)]; }
  [[nodiscard]] std::span<const std::int16_t> digits() const {
    return {digits_.data(), static_cast<std::size_t>(digitCount_)};
  }

 private:
  std::array<std::int16_t, kMaxDigits> digits_{};
  int digitCount_ = 0;
};

}  // namespace digitspan
