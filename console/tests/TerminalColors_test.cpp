// Colours or reverse video, by NO_COLOR and by terminfo entries compiled here for each case.

#include "console/posix/TerminalColors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace console::posix {
namespace {

// Sets an environment variable for the lifetime of the object (unset when `value` is none).
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(TerminalColors, FewerThanEightColoursZeroOrNoneDrawInReverseVideo) {
  struct Case {
    std::string colorsCapability;  // empty: none in the entry
    std::optional<std::string> noColor;
    bool withoutColors;
  };
  const Case cases[] = {
      {"colors#8,", std::nullopt, false}, {"colors#256,", std::nullopt, false},
      {"colors#256,", "1", true},         {"colors#256,", "", false},
      {"colors#2,", std::nullopt, true},  {"colors#0,", std::nullopt, true},
      {"", std::nullopt, true},           {"colors@,", std::nullopt, true},
  };
  const testing::TempDir terminfo;
  const EnvironmentVariable database("TERMINFO", terminfo.path());
  int made = 0;
  for (const Case& c : cases) {
    // Each case its own entry name: the library may keep an entry it has read once.
    const std::string name = "suitetest" + std::to_string(++made);
    SCOPED_TRACE(name + " " + c.colorsCapability + " NO_COLOR=" + c.noColor.value_or("(unset)"));
    terminfo.write("entry", name + "|a test terminal,\n\tcup=\\E[%i%p1%d;%p2%dH, " +
                                c.colorsCapability + "\n");
    const std::string compile =
        "tic -x -o '" + terminfo.path() + "' '" + terminfo.file("entry") + "' 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "tic could not compile the entry";
    const EnvironmentVariable term("TERM", name);
    const EnvironmentVariable noColor("NO_COLOR", c.noColor);
    EXPECT_EQ(drawsWithoutColors(), c.withoutColors);
  }
}

// A terminal terminfo does not know keeps its colours.
TEST(TerminalColors, AnUnknownTerminalKeepsItsColours) {
  const testing::TempDir empty;
  const EnvironmentVariable database("TERMINFO", empty.path());
  const EnvironmentVariable dirs("TERMINFO_DIRS", empty.path());
  const EnvironmentVariable term("TERM", "no-such-terminal-anywhere");
  const EnvironmentVariable noColor("NO_COLOR", std::nullopt);
  EXPECT_FALSE(drawsWithoutColors());
}

}  // namespace
}  // namespace console::posix
