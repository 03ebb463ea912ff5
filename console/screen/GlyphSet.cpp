/*
 * Builds the table that turns each code page 437 byte into something a terminal with its own
 * character set can show. A byte becomes a code point, which goes to the caller's encoder first,
 * then to the line-drawing letters, and ends as a question mark when neither serves. The encoder
 * is called only while the table is built.
 */
#include "console/screen/GlyphSet.h"

#include <optional>
#include <string_view>

#include "console/base/Cp437.h"

namespace console {
namespace {

// The glyphs each VT100 line-drawing letter draws, single and double lines alike.
struct LineDrawing {
  char letter;
  std::u32string_view glyphs;
};
// Letters must stay below 128, because makeGlyphSet uses them as indexes into its 128 entries.
constexpr std::array<LineDrawing, 27> kLineDrawing{{
    {'q', U"─═"},   {'x', U"│║"},   {'l', U"┌╔╒╓"}, {'k', U"┐╗╕╖"}, {'m', U"└╚╘╙"}, {'j', U"┘╝╛╜"},
    {'t', U"├╠╞╟"}, {'u', U"┤╣╡╢"}, {'w', U"┬╦╤╥"}, {'v', U"┴╩╧╨"}, {'n', U"┼╬╪╫"}, {'0', U"█"},
    {'a', U"▒▓"},   {'h', U"░"},    {'`', U"♦"},    {'f', U"°"},    {'g', U"±"},    {'y', U"≤"},
    {'z', U"≥"},    {'{', U"π"},    {'|', U"≠"},    {'}', U"£"},    {'~', U"·∙•"},  {'+', U"→"},
    {',', U"←"},    {'-', U"↑"},    {'.', U"↓"},
}};

std::optional<char> lineDrawingLetter(char32_t glyph) {
  for (const LineDrawing& entry : kLineDrawing) {
    if (entry.glyphs.find(glyph) != std::u32string_view::npos) return entry.letter;
  }
  return std::nullopt;
}

// A character set's bytes that are no control code: those could move the cursor.
bool printable(const std::string& bytes) {
  if (bytes.empty()) return false;
  if (bytes.size() > 1) return true;
  const auto byte = static_cast<std::uint8_t>(bytes[0]);
  // 0x80 to 0x9F are the C1 controls: 0x9F is refused, 0xA0 passes.
  return byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0);
}

}  // namespace

GlyphSet makeGlyphSet(const CharsetEncoder& inCharset, std::string_view acsc, std::string start,
                      std::string enterLineDrawing, std::string exitLineDrawing) {
  std::array<char, 128> drawn{};  // the terminal's byte for each VT100 letter, 0 for none
  // Without both switching strings the table stays zero, so no glyph is marked as line drawing.
  const bool hasLineDrawing = !enterLineDrawing.empty() && !exitLineDrawing.empty();
  // An odd last letter is dropped: "qqx" maps only q. A repeated letter keeps its last pair.
  for (std::size_t i = 0; hasLineDrawing && i + 1 < acsc.size(); i += 2) {
    const auto letter = static_cast<std::uint8_t>(acsc[i]);
    if (letter < drawn.size()) drawn[letter] = acsc[i + 1];
  }
  GlyphSet set;
  set.start = std::move(start);
  set.enterLineDrawing = std::move(enterLineDrawing);
  set.exitLineDrawing = std::move(exitLineDrawing);
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& glyph = set.glyphs[static_cast<std::size_t>(byte)];
    const char32_t codePoint = cp437ToUnicode(static_cast<std::uint8_t>(byte));
    // A character set may lack the no-break space, which would then show as a question mark.
    const char32_t shown = codePoint == U'\u00A0' ? U' ' : codePoint;
    if (std::string bytes = inCharset(shown); printable(bytes)) {
      glyph.bytes = std::move(bytes);
    } else if (const auto letter = lineDrawingLetter(shown);
               letter && drawn[static_cast<unsigned char>(*letter)] != 0) {
      glyph.bytes.assign(1, drawn[static_cast<unsigned char>(*letter)]);
      glyph.lineDrawing = true;
    } else {
      glyph.bytes.push_back('?');  // not = "?": GCC 12 at -O3 warns of an overlap there
    }
  }
  return set;
}

}  // namespace console
