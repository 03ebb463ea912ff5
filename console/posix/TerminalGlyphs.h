#pragma once
// The glyph set of a terminal whose locale names a character set other than UTF-8 (LC_ALL,
// LC_CTYPE, LANG): that character set through iconv, and the line-drawing set of $TERM's
// terminfo entry. None in a UTF-8 locale, and none in the C locale or one that is not installed:
// those tell nothing of the terminal, and the screen is drawn in UTF-8 as most terminals take.

#include <optional>

#include "console/screen/GlyphSet.h"

namespace console::posix {

[[nodiscard]] std::optional<GlyphSet> localeGlyphs();

}  // namespace console::posix
