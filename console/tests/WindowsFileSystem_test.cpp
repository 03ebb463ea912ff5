/*
 * Checks how file names are judged and how files are opened on Windows. The name tests call the
 * checks directly, without creating files; the others work on real files in a temporary folder,
 * mostly through DataFile over WindowsFileSystem. Outcomes are compared as error codes, with
 * kNoError for success.
 */
#include "console/windows/WindowsFileSystem.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/data/DataFile.h"
#include "console/data/DataFileName.h"
#include "tests/support/FileErrors.h"
#include "tests/support/TempDir.h"

namespace console::windows {
namespace {

using console::testing::TempDir;
using console::testing::WorkingDirectory;

using console::testing::errorOf;
using console::testing::kNoError;

TEST(WindowsFileNames, DevicesAndOtherDrivesCurrentFoldersAreRefused) {
  // A device name is refused in either case, with an extension, with a space before the dot and as
  // a part inside a path. The whole name before the dot must match, so COM10 and NULL.txt pass. A
  // drive letter needs a separator after its colon: C:DATA would depend on that drive's current
  // folder.
  const std::vector<std::pair<std::string, std::optional<ErrorCode>>> cases = {
      {"NUL", ErrorCode::BadFileName},
      {"con", ErrorCode::BadFileName},
      {"Con.txt", ErrorCode::BadFileName},
      {"PRN", ErrorCode::BadFileName},
      {"aux.dat", ErrorCode::BadFileName},
      {"COM1", ErrorCode::BadFileName},
      {"lpt9.x", ErrorCode::BadFileName},
      {"NUL .txt", ErrorCode::BadFileName},
      {"CONOUT$", ErrorCode::BadFileName},
      {"dir\\AUX", ErrorCode::BadFileName},
      {"dir/nul/DATA", ErrorCode::BadFileName},
      {"C:DATA", ErrorCode::BadFileName},
      {"c:", ErrorCode::BadFileName},
      {"C:\\DATA", kNoError},
      {"c:/lottery/DATA", kNoError},
      {"COM10", kNoError},
      {"COM", kNoError},
      {"CONSOLE", kNoError},
      {"NULL.txt", kNoError},
      {"DATA6", kNoError},
      {"..\\DATA", kNoError},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(windowsNameRefusal(name), code);
  }
}

// `\` separates as `/` does, so each part keeps its own single dot; a path has at most 259
// characters, a part 255.
TEST(WindowsFileNames, BackslashSeparatesParts) {
  const auto limits = WindowsFileSystem().nameLimits();
  EXPECT_EQ(checkFileName("a.b\\c.d", limits), kNoError);
  EXPECT_EQ(checkFileName("..\\data\\DATA6", limits), kNoError);
  EXPECT_EQ(checkFileName("a.b.c\\d", limits), ErrorCode::BadFileName);
  // 2 + 256 = 258 characters fit a path, so only the part of 256 can cause the refusal.
  EXPECT_EQ(checkFileName("d\\" + std::string(256, 'n'), limits), ErrorCode::BadFileName);
  // The separator at index 100 leaves parts of 100 and 158 characters, so the full 259 are tested
  // without breaking the limit for a part.
  EXPECT_EQ(checkFileName(std::string(259, 'n').replace(100, 1, "\\"), limits), kNoError);
  // One character more makes parts of 100 and 159, still short enough; only the path's length of
  // 260 is too much.
  EXPECT_EQ(checkFileName(std::string(260, 'n').replace(100, 1, "\\"), limits),
            ErrorCode::BadFileName);
}

class WindowsDataFiles : public ::testing::Test {
 protected:
  WindowsFileSystem files;
  TempDir dir;
};

TEST_F(WindowsDataFiles, RefusalsBecomeTheirErrors) {
  dir.write("DATA6", "1\r\n");
  std::filesystem::create_directory(dir.file("sub"));
  // The cases use relative names, which are looked up in the temporary folder from here on.
  const WorkingDirectory inDir(dir.path());
  struct Case {
    const char* name;
    std::string typed;
    std::optional<ErrorCode> reading;
    std::optional<ErrorCode> appending;
  };
  const std::vector<Case> cases = {
      {"missing file", "NOFILE", ErrorCode::FileNotFound, kNoError},
      {"names are case-insensitive", "data6", kNoError, kNoError},
      {"missing folder", "nodir\\DATA", ErrorCode::PathNotFound, ErrorCode::PathNotFound},
      {"a folder", "sub", ErrorCode::PathFileAccessError, ErrorCode::PathFileAccessError},
      {"a device", "NUL", ErrorCode::BadFileName, ErrorCode::BadFileName},
      {"drive-relative", "C:DATA6", ErrorCode::BadFileName, ErrorCode::BadFileName},
      {"through a folder and back", "sub\\..\\DATA6", kNoError, kNoError},
  };
  // Reading comes before appending because appending creates a missing file: NOFILE is not found
  // at first, then made. In the other order the reading would succeed.
  for (const auto& [name, typed, reading, appending] : cases) {
    SCOPED_TRACE(name);
    // A structured binding cannot be captured by a lambda before C++20; a plain string can.
    const std::string fileName = typed;
    DataFile file(files);
    EXPECT_EQ(errorOf([&] { file.openForReading(fileName); }), reading);
    // A file still open for reading would make the append fail with PermissionDenied, as
    // AppendingLocksOthersOut shows.
    file.close();
    EXPECT_EQ(errorOf([&] { file.openForAppend(fileName); }), appending);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("NUL.txt")));
}

TEST_F(WindowsDataFiles, AppendingLocksOthersOut) {
  dir.write("DATA", "1\r\n");
  DataFile reader(files);
  reader.openForReading(dir.file("DATA"));
  DataFile secondReader(files);
  // Readers share the file with each other, while an append is refused as long as one of them is
  // open.
  EXPECT_EQ(errorOf([&] { secondReader.openForReading(dir.file("DATA")); }), kNoError);
  DataFile writer(files);
  EXPECT_EQ(errorOf([&] { writer.openForAppend(dir.file("DATA")); }), ErrorCode::PermissionDenied);
  // Both readers must let go first, or the appender below could not open the file.
  reader.close();
  secondReader.close();
  {
    // The block's end closes the appender and frees the file, which lets the last append succeed.
    DataFile appender(files);
    appender.openForAppend(dir.file("DATA"));
    EXPECT_EQ(errorOf([&] { reader.openForReading(dir.file("DATA")); }),
              ErrorCode::PermissionDenied);
    EXPECT_EQ(errorOf([&] { writer.openForAppend(dir.file("DATA")); }),
              ErrorCode::PermissionDenied);
  }
  EXPECT_EQ(errorOf([&] { writer.openForAppend(dir.file("DATA")); }), kNoError);
}

// Binary: CR LF and byte 26 reach the file and the reader as they are; the end-of-data mark
// goes before the first new line.
TEST_F(WindowsDataFiles, LinesAreBytesAndTheEndOfDataMarkGoes) {
  // The literal is split after \x1a because a hex escape takes in all the hex digits that follow:
  // joined, the first 9 would become part of the escape.
  dir.write("DATA",
            "1,2\r\n3,4\n\x1a"
            "9,9\r\n");
  {
    DataFile file(files);
    file.openForAppend(dir.file("DATA"));
    const std::array<std::int16_t, 2> numbers{5, 6};
    file.writeNumbers(numbers);
    file.writeNumbers(numbers);
  }
  // The first write cuts the file at byte 26, so the old 9,9 line behind the mark goes too; the
  // second write just follows on. The lone LF after 3,4 stays as it was.
  EXPECT_EQ(dir.read("DATA"), "1,2\r\n3,4\n5,6\r\n5,6\r\n");
  DataFile file(files);
  file.openForReading(dir.file("DATA"));
  // Eight numbers from four lines of two: one read runs on across line ends, whether CR LF or LF.
  std::array<std::int16_t, 8> read{};
  file.readIntegers(read);
  EXPECT_EQ(read, (std::array<std::int16_t, 8>{1, 2, 3, 4, 5, 6, 5, 6}));
}

TEST_F(WindowsDataFiles, TypedNamesBeyondAsciiFindTheirFiles) {
  const WorkingDirectory inDir(dir.path());
  {
    DataFile file(files);
    file.openForAppend("caf\x82");  // as typed: é is byte 130 on the screen
    const std::array<std::int16_t, 1> seven{7};
    file.writeNumbers(seven);
  }
  // Looks for the Unicode name, so a file named by the raw byte 130 would not pass.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(u8"caf\u00e9")));
}

// Standard output redirected to the data file: appending to it is refused, reading is not.
TEST_F(WindowsDataFiles, TheFileOfAStandardStreamIsNotAppendedTo) {
  dir.write("DATA", "1\r\n");
  // This handle shares both reading and writing, so sharing alone does not explain a refused
  // append. That is why PathFileAccessError is expected below and not PermissionDenied.
  const HANDLE output =
      CreateFileW(std::filesystem::path(dir.file("DATA")).c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, output);
  DataFile file(files);
  // Results are kept and checked only after standard output is put back: a failure message printed
  // earlier would land in the data file.
  const auto appending = errorOf([&] { file.openForAppend(dir.file("DATA")); });
  file.close();
  const auto reading = errorOf([&] { file.openForReading(dir.file("DATA")); });
  file.close();
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  CloseHandle(output);
  EXPECT_EQ(appending, ErrorCode::PathFileAccessError);
  EXPECT_EQ(reading, kNoError);
  EXPECT_EQ(dir.read("DATA"), "1\r\n");
}

TEST_F(WindowsDataFiles, AFileReplacedUnderItsNameIsNoLongerNamed) {
  dir.write("DATA", "1\r\n");
  dir.write("OTHER", "2\r\n");
  auto open = files.openForReading(dir.file("DATA"));
  EXPECT_TRUE(open->stillNamed());
  // Windows allows this renaming of an open file only if its handle shares deletion.
  std::filesystem::rename(dir.file("DATA"), dir.file("MOVED"));
  EXPECT_FALSE(open->stillNamed());
  std::filesystem::copy_file(dir.file("OTHER"), dir.file("DATA"));
  // The name exists again but belongs to another file, so finding the name is not enough; it must
  // lead to the file that is open.
  EXPECT_FALSE(open->stillNamed());
}

}  // namespace
}  // namespace console::windows
