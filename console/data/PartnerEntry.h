#pragma once

#include <cstdint>

namespace console {

// A number's partner in a frequency report: the other number (or digit) drawn together with it
// in the most drawings, and in how many.
struct PartnerEntry {
  std::int16_t partner = 0;
  std::int16_t count = 0;
  friend bool operator==(const PartnerEntry&, const PartnerEntry&) = default;
};

}  // namespace console
