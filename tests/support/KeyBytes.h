#pragma once
// The bytes a real terminal sends for the keys the tests press.

#include <string_view>

namespace console::testing {

inline constexpr std::string_view kF10 = "\x1b[21~";
inline constexpr std::string_view kF1 = "\x1bOP";
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kCtrlC = "\x03";

}  // namespace console::testing
