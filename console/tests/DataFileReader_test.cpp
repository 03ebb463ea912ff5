#include "console/data/DataFileReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/base/NumberText.h"
#include "console/data/DataFile.h"
#include "tests/support/RealFileSystem.h"
#include "tests/support/TempDir.h"

namespace console {
namespace {

using console::testing::realFileSystem;
using console::testing::TempDir;

struct PlainCase {
  std::string field;  // and what follows it, to the end of the data
  bool plain;         // taken by the fast way
};

// The fast way takes only what it can read whole, and then gives what the general way (the
// one conversion) gives for the same bytes; it declines the rest without consuming anything.
TEST(DataFileReaderPlainField, AgreesWithTheGeneralWayOrDeclines) {
  const std::vector<PlainCase> cases = {
      {"7,3", true},      {"49\r\n3", true},  {"0000\n3", true},   {"9999,3", true},
      {"-9999,3", true},  {"-0,3", true},     {"  12,3", true},    {"7,", true},
      {"12\r", false},    {"12\r7", false},   {"12 ,3", false},    {"12\t,3", false},
      {"\t12,3", false},  {"12345,3", false}, {"32767,3", false},  {"1.5,3", false},
      {"+5,3", false},    {"-,3", false},     {",3", false},       {"\r\n3", false},
      {"12abc,3", false}, {"12", false},      {"12\x1a,3", false}, {"--5,3", false},
      {"\n3", false},     {"12\n\x1a", true},
  };
  TempDir dir;
  for (const auto& [field, plain] : cases) {
    SCOPED_TRACE(field);
    // A first field brings the bytes into the buffer; then the case's field lies in it.
    dir.write("DATA", "0," + field);
    const auto fastFile = realFileSystem().openForReading(dir.file("DATA"));
    const auto generalFile = realFileSystem().openForReading(dir.file("DATA"));
    DataFileReader fast;
    DataFileReader general;
    fast.start(*fastFile, FailPlace::here());
    general.start(*generalFile, FailPlace::here());
    fast.next(FailPlace::here());
    general.next(FailPlace::here());

    FieldNumber number{true, 12345};
    ASSERT_EQ(fast.nextPlainInBuffer(number), plain);
    if (!plain) {
      EXPECT_EQ(number.overflow, true);  // untouched
      EXPECT_EQ(number.value, 12345);
      number = fast.next(FailPlace::here());
    }
    const FieldNumber expected = general.next(FailPlace::here());
    EXPECT_EQ(number.overflow, expected.overflow);
    EXPECT_EQ(number.value, expected.value);
    // Both stand after the same separator.
    try {
      EXPECT_EQ(fast.next(FailPlace::here()).value, general.next(FailPlace::here()).value);
    } catch (const FileError& error) {
      EXPECT_EQ(error.code, ErrorCode::InputPastEnd);
      EXPECT_THROW(general.next(FailPlace::here()), FileError);
    }
  }
}

TEST(DataFileReaderPlainField, NothingReadYetIsNoPlainField) {
  DataFileReader reader;
  FieldNumber number;
  EXPECT_FALSE(reader.nextPlainInBuffer(number));
}

// A field far longer than its limit across a hole of a sparse file: the hole reads as the zero
// bytes it holds (no field end among them), the data after it is still found, and a hole up to
// the end of the file ends the last field there.
TEST(DataFileReaderLongField, AHoleReadsAsZeroBytes) {
  constexpr off_t kHole = off_t{16} * 1024 * 1024 * 1024;
  struct Case {
    std::string before;
    std::string after;  // written after the hole; none leaves the hole up to the end
    std::vector<int> numbers;
  };
  const std::vector<Case> cases = {
      {"3,", ",7\r\n", {3, 0, 7}},
      {"3,12", "5,7", {3, 12, 7}},
      {"5,", "", {5, 0}},
  };
  TempDir dir;
  for (const auto& [before, after, numbers] : cases) {
    SCOPED_TRACE(::testing::Message() << before << "|" << after);
    dir.write("DATA", before);
    {
      const int fd = ::open(dir.file("DATA").c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      const off_t end = static_cast<off_t>(before.size()) + kHole;
      ASSERT_EQ(::ftruncate(fd, end), 0);
      ASSERT_EQ(::pwrite(fd, after.data(), after.size(), end), static_cast<ssize_t>(after.size()));
      ::close(fd);
    }
    for (const std::size_t chunk : {std::size_t{5}, DataFileReader::kDefaultChunk}) {
      DataFile file(realFileSystem(), chunk);
      file.openForReading(dir.file("DATA"));
      for (const int number : numbers) EXPECT_EQ(file.readInteger(), number);
      EXPECT_THROW(file.readInteger(), FileError);
    }
  }
}

}  // namespace
}  // namespace console
