#pragma once
// The screen model read back as text, for comparing screens in tests.

#include <string>

#include "console/screen/Screen.h"

namespace console::testing {

// A row of the screen as UTF-8 with trailing blanks removed.
std::string rowUtf8(const Screen& screen, int row);
// The whole screen, rows joined with '\n', trailing empty rows dropped.
std::string screenUtf8(const Screen& screen);
// The bytes of row `row` from `column` on, `length` characters (CP437).
std::string textAt(const Screen& screen, int row, int column, int length);

}  // namespace console::testing
