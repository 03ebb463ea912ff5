/*
 * Checks the three readers that turn text into values, each with a table of inputs and expected
 * results. parseTypedInteger judges a whole entry and reports Valid, Invalid or Overflow;
 * parseFieldInteger reads a number from the front of a field, ignores the rest and reports just
 * overflow; parseTypedText returns a string, or nullopt for an entry it refuses. Both integer
 * readers round halves to even and keep to -32768 to 32767. The loops use EXPECT and a trace of
 * the input, so one failing row is named and the others still run.
 */
#include "console/base/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

// One row of a table for parseTypedInteger. Rows with status Invalid or Overflow expect the value
// 0, so a partly read number must not leak out.
struct TypedCase {
  std::string entry;
  NumberStatus status;
  int value;
};

void expectTyped(const std::vector<TypedCase>& cases) {
  for (const auto& [entry, status, value] : cases) {
    SCOPED_TRACE(testing::PrintToString(entry));
    const TypedNumber result = parseTypedInteger(entry);
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.value, value);
  }
}

constexpr auto kValid = NumberStatus::Valid;
constexpr auto kInvalid = NumberStatus::Invalid;
constexpr auto kOverflow = NumberStatus::Overflow;

// E and D both introduce a power of ten, which is applied before rounding: 125E-1 is 12.5 and
// gives 12, 135D-1 is 13.5 and gives 14. A zero stays zero however large its exponent, and a tiny
// value such as 1E-400 becomes 0 without an error.
TEST(ParseTypedInteger, DecimalForms) {
  expectTyped({
      {"12", kValid, 12},
      {" 12 ", kValid, 12},
      {"\t 12\t ", kValid, 12},
      {"-7", kValid, -7},
      {"+7", kValid, 7},
      {"-0", kValid, 0},
      {"0012", kValid, 12},
      {"12.", kValid, 12},
      {".5", kValid, 0},
      {".51", kValid, 1},
      {"1E3", kValid, 1000},
      {"1D2", kValid, 100},
      {"1e3", kValid, 1000},
      {"1d2", kValid, 100},
      {"1.5E+1", kValid, 15},
      {"0.5E1", kValid, 5},
      {"125E-1", kValid, 12},
      {"135D-1", kValid, 14},
      {"12345E-3", kValid, 12},
      {".00012345E5", kValid, 12},
      {"1E-400", kValid, 0},
      {"0E999999999999999999", kValid, 0},
      {"0.000000000000000000000000000000000000000000000000000000000000000000000000001", kValid, 0},
  });
}

// Just an exact half goes to the even neighbour, so digits after the 5 matter: 2.50000 gives 2 but
// 2.500001 gives 3. The sign does not change the rule: -2.5 gives -2 and -3.5 gives -4.
TEST(ParseTypedInteger, RoundsHalvesToEven) {
  expectTyped({
      {"12.5", kValid, 12},
      {"13.5", kValid, 14},
      {"2.5", kValid, 2},
      {"3.5", kValid, 4},
      {"-2.5", kValid, -2},
      {"-3.5", kValid, -4},
      {"0.5", kValid, 0},
      {"1.5", kValid, 2},
      {"2.50000", kValid, 2},
      {"2.500001", kValid, 3},
      {"2.4999999", kValid, 2},
      {"2.51", kValid, 3},
      // A non-zero digit far beyond the half still rounds up.
      {"2.50000000000000000000000000001", kValid, 3},
      {"-0.5", kValid, 0},
      {"-0.6", kValid, -1},
  });
}

TEST(ParseTypedInteger, SixteenBitRange) {
  expectTyped({
      {"32767", kValid, 32767},
      {"32768", kOverflow, 0},
      {"-32768", kValid, -32768},
      {"-32769", kOverflow, 0},
      {"32767.49", kValid, 32767},
      {"32767.5", kOverflow, 0},
      {"-32768.5", kValid, -32768},
      {"-32767.5", kValid, -32768},
      {"-32769.5", kOverflow, 0},
      {"3.2767E4", kValid, 32767},
      {"3.2768E4", kOverflow, 0},
      {"1E400", kOverflow, 0},
      {"1E5", kOverflow, 0},
      {"99999999999999999999", kOverflow, 0},
      {"32768 ", kOverflow, 0},
      {"0000000000032767", kValid, 32767},
  });
}

// Values above 32767 overflow here instead of wrapping to negative numbers, so &H8000 is not
// -32768. Leading zeros do not count towards the size, and a prefix needs at least one digit of
// its base.
TEST(ParseTypedInteger, HexAndOctal) {
  expectTyped({
      {"&H7FFF", kValid, 32767},
      {"&hff", kValid, 255},
      {"&H0", kValid, 0},
      {" &HA ", kValid, 10},
      {"&H8000", kOverflow, 0},
      {"&HFFFF", kOverflow, 0},
      {"&H0000000000001", kValid, 1},
      {"&H123456789", kOverflow, 0},
      {"&O17", kValid, 15},
      {"&o17", kValid, 15},
      {"&O77777", kValid, 32767},
      {"&O100000", kOverflow, 0},
      {"&H", kInvalid, 0},
      {"&O", kInvalid, 0},
      {"&O8", kInvalid, 0},
      {"&H1G", kInvalid, 0},
      {"&", kInvalid, 0},
      {"&17", kInvalid, 0},
      {"-&H1", kInvalid, 0},
      {"&H 1", kInvalid, 0},
  });
}

// The form is judged before the range: "32768abc" is Invalid, not Overflow.
TEST(ParseTypedInteger, EmptyEntryIsZeroAndAnythingElseAroundTheNumberIsInvalid) {
  expectTyped({
      {"", kValid, 0},        {"   ", kValid, 0},      {"\t", kValid, 0},
      {"abc", kInvalid, 0},   {"12abc", kInvalid, 0},  {"1 2", kInvalid, 0},
      {"12,", kInvalid, 0},   {"1,000", kInvalid, 0},  {"-", kInvalid, 0},
      {".", kInvalid, 0},     {"+.", kInvalid, 0},     {"- 5", kInvalid, 0},
      {"1E", kInvalid, 0},    {"1E+", kInvalid, 0},    {"E5", kInvalid, 0},
      {"1.2.3", kInvalid, 0}, {"\"12\"", kInvalid, 0}, {"32768abc", kInvalid, 0},
      {"1E3E3", kInvalid, 0}, {"12\x82", kInvalid, 0}, {"--1", kInvalid, 0},
  });
}

// An exponent counts only if it has a digit: "1E+x" is 1, but "1E3x" is 1000. Trailing text does
// not hide an overflow, as "99999999999abc" shows.
TEST(ParseFieldInteger, IgnoresWhatFollowsAndReadsNoDigitsAsZero) {
  struct Case {
    std::string field;
    bool overflow;
    int value;
  };
  const std::vector<Case> cases = {
      {"12", false, 12},    {"12abc", false, 12},
      {"abc", false, 0},    {"", false, 0},
      {"  ", false, 0},     {"12.5", false, 12},
      {"13.5", false, 14},  {"-7", false, -7},
      {" 7", false, 7},     {"1E", false, 1},
      {"1E+x", false, 1},   {"1E3x", false, 1000},
      {"1D2", false, 100},  {"2.5.5", false, 2},
      {"5\n7", false, 5},   {"-", false, 0},
      {".", false, 0},      {"&H10", false, 16},
      {"&Hz", false, 0},    {"&O17x", false, 15},
      {"&", false, 0},      {"-32768", false, -32768},
      {"32768", true, 0},   {"-32769", true, 0},
      {"32767.5", true, 0}, {"&HFFFF", true, 0},
      {"1e400", true, 0},   {"99999999999abc", true, 0},
  };
  for (const auto& [field, overflow, value] : cases) {
    SCOPED_TRACE(testing::PrintToString(field));
    const FieldNumber result = parseFieldInteger(field);
    EXPECT_EQ(result.overflow, overflow);
    EXPECT_EQ(result.value, value);
  }
}

// Blanks around the entry are dropped, those inside quotes are kept. A comma outside quotes
// refuses the entry, as does anything but blanks after the closing quote; a quote that is not at
// the front is an ordinary character.
TEST(ParseTypedText, QuotesBlanksAndCommas) {
  struct Case {
    std::string entry;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases = {
      {"DATA6", "DATA6"},
      {"  DATA6  ", "DATA6"},
      {"\tDATA6", "DATA6"},
      {"my data", "my data"},
      {"", ""},
      {"   ", ""},
      {"A,B", std::nullopt},
      {",", std::nullopt},
      {"A, ", std::nullopt},
      {"\"A,B\"", "A,B"},
      {"  \"A,B\"   ", "A,B"},
      {"\" A \"", " A "},
      {"\"A,B\"x", std::nullopt},
      {"\"A\" ,", std::nullopt},
      {"\"A,B", "A,B"},  // no closing quote: up to the end
      {"\"\"", ""},
      {"A\"B", "A\"B"},
  };
  for (const auto& [entry, value] : cases) {
    SCOPED_TRACE(testing::PrintToString(entry));
    // Comparing the optional itself keeps an empty text, which is a valid entry, apart from
    // nullopt.
    EXPECT_EQ(parseTypedText(entry), value);
  }
}

}  // namespace
}  // namespace console
