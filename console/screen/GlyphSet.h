#pragma once
// The screen's code page 437 bytes as a terminal whose character set is not UTF-8 shows them:
// each glyph in that character set where it has it, else the box and block characters in the
// terminal's line-drawing set (terminfo's acsc, entered and left as its smacs and rmacs say,
// the double lines drawn single), else "?". A UTF-8 terminal needs none of this.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace console {

struct Glyph {
  std::string bytes;
  bool lineDrawing = false;  // written in the line-drawing set
};

struct GlyphSet {
  std::array<Glyph, 256> glyphs{};
  std::string start;             // once, before the first use of the line-drawing set (enacs)
  std::string enterLineDrawing;  // smacs
  std::string exitLineDrawing;   // rmacs
};

// The terminal's bytes for a code point in its character set; empty when the set has none.
using CharsetEncoder = std::function<std::string(char32_t)>;

// The glyph set of a terminal: its character set, and its line-drawing set as terminfo gives it
// (`acsc` pairs of a VT100 line-drawing letter and the terminal's byte for it; empty without).
GlyphSet makeGlyphSet(const CharsetEncoder& inCharset, std::string_view acsc, std::string start,
                      std::string enterLineDrawing, std::string exitLineDrawing);

}  // namespace console
