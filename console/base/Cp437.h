#pragma once
// Code page 437, the byte repertoire of the screen, to and from Unicode.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace console {

// The glyph of a byte; bytes 0-31 and 127 give their CP437 pictures, so no control byte
// ever reaches a terminal from screen content.
char32_t cp437ToUnicode(std::uint8_t byte);
// Whether a byte shows as a blank: the space, byte 0 (a space too) and the no-break space.
constexpr bool showsBlank(std::uint8_t byte) { return byte == ' ' || byte == 0 || byte == 0xFF; }
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);
void appendUtf8(std::string& out, char32_t codePoint);
// The glyphs of `bytes` as UTF-8, from a table: the transcript of a long report is mostly this.
void appendCp437AsUtf8(std::string& out, std::span<const std::uint8_t> bytes);

}  // namespace console
