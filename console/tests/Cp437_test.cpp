/*
 * Checks two shortcuts for code page 437 against the glyph conversion for all 256 byte values: the
 * table that encodes bytes as UTF-8, and the test for bytes that show as blank.
 */
#include "console/base/Cp437.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace console {
namespace {

// The table behind transcripts against the encoder, glyph by glyph and as one run.
TEST(Cp437, TableEncodingEqualsTheEncoderForEveryByte) {
  std::array<std::uint8_t, 256> bytes{};
  std::string expected;
  for (std::size_t b = 0; b < bytes.size(); ++b) {
    bytes[b] = static_cast<std::uint8_t>(b);
    std::string one;
    appendUtf8(one, cp437ToUnicode(bytes[b]));
    // The leading x shows that the function appends and leaves the text already there alone.
    std::string fromTable = "x";
    appendCp437AsUtf8(fromTable, std::span<const std::uint8_t>(&bytes[b], 1));
    EXPECT_EQ(fromTable, "x" + one) << "byte " << b;
    expected += one;
  }
  std::string all;
  // The same bytes in one call must give the single results joined together.
  appendCp437AsUtf8(all, bytes);
  EXPECT_EQ(all, expected);
}

TEST(Cp437, BlankBytesAreThoseWithABlankGlyph) {
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(showsBlank(static_cast<std::uint8_t>(b)), glyph == U' ' || glyph == U'\u00A0')
        << "byte " << b;
  }
}

}  // namespace
}  // namespace console
