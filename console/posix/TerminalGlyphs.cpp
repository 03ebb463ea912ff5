#include "console/posix/TerminalGlyphs.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <clocale>
#include <optional>
#include <string>
#include <string_view>

// Last: the terminfo header defines macros named after every capability.
#include <term.h>

namespace console::posix {
namespace {

// The character set the user's locale names; none when it is UTF-8 or tells nothing. The
// locale is taken for the look and given back (newlocale would leak a name in glibc); nothing
// runs beside this at the start.
std::optional<std::string> localeCharset() {
  const char* const current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return std::nullopt;  // not installed
  const std::string_view name = ::nl_langinfo(CODESET);
  std::optional<std::string> charset;
  if (name != "UTF-8" && name != "ANSI_X3.4-1968") charset.emplace(name);
  std::setlocale(LC_CTYPE, previous.c_str());
  return charset;
}

// A string capability of $TERM's entry; empty when it has none.
std::string capability(const char* name) {
  // tigetstr takes a char*, though it never writes to it.
  char* value = tigetstr(const_cast<char*>(name));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};  // NOLINT
  return value;
}

class Iconv {
 public:
  explicit Iconv(const std::string& charset) : handle_(::iconv_open(charset.c_str(), "UTF-32LE")) {}
  ~Iconv() {
    if (valid()) ::iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  [[nodiscard]] bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }  // NOLINT

  // The code point in the character set; empty when it has none.
  std::string encode(char32_t codePoint) {
    std::array<char, 4> in{};
    for (std::size_t i = 0; i < in.size(); ++i) {
      in[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
    }
    std::array<char, 16> out{};
    char* inAt = in.data();
    char* outAt = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    if (::iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
      return {};
    }
    // A stateful set ends its shift; what it appends belongs to this glyph.
    (void)::iconv(handle_, nullptr, nullptr, &outAt, &outLeft);
    return {out.data(), outAt};
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::optional<GlyphSet> localeGlyphs() {
  const auto charset = localeCharset();
  if (!charset) return std::nullopt;
  Iconv converter(*charset);
  if (!converter.valid()) return std::nullopt;
  std::string acsc;
  std::string start;
  std::string enter;
  std::string exit;
  int error = 0;
  if (setupterm(nullptr, -1, &error) == 0) {  // OK is 0
    acsc = capability("acsc");
    start = capability("enacs");
    enter = capability("smacs");
    exit = capability("rmacs");
    del_curterm(cur_term);
  }
  return makeGlyphSet([&converter](char32_t codePoint) { return converter.encode(codePoint); },
                      acsc, start, enter, exit);
}

}  // namespace console::posix
