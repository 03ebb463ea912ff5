#pragma once
// Code page 437, the byte repertoire of the screen, to and from Unicode.

#include <cstdint>
#include <optional>
#include <string>

namespace console {

// The glyph of a byte; bytes 0-31 and 127 give their CP437 pictures, so no control byte
// ever reaches a terminal from screen content.
char32_t cp437ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace console
