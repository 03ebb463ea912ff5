// The data file written whole or not at all: a new file, an existing one kept or replaced, a
// full disk and a missing folder leaving nothing behind.

#include "ImportFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace drawimport {
namespace {

using console::testing::TempDir;

// Names starting with a dot are listed too, so a temporary file left behind would show up. The
// iterator promises no order, which does not matter to tests that expect a single name.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(ImportFiles, WritesANewFileAndLeavesNothingElse) {
  const TempDir dir;
  EXPECT_EQ(writeFileWhole(dir.file("DATA"), "1,2\r\n", false), std::nullopt);
  EXPECT_EQ(dir.read("DATA"), "1,2\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"DATA"});
}

TEST(ImportFiles, AnExistingFileIsKeptUnlessReplaced) {
  const TempDir dir;
  dir.write("DATA", "old\r\n");
  // Refused as soon as the name is found taken, before a temporary file is made.
  EXPECT_EQ(writeFileWhole(dir.file("DATA"), "new\r\n", false), "the file exists");
  EXPECT_EQ(dir.read("DATA"), "old\r\n");
  EXPECT_EQ(writeFileWhole(dir.file("DATA"), "new\r\n", true), std::nullopt);
  EXPECT_EQ(dir.read("DATA"), "new\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"DATA"});
}

// A disk that takes 1000 bytes (a file size limit): no DATA, and no part of it anywhere.
TEST(ImportFiles, AFullDiskLeavesNoPartOfTheFile) {
  const TempDir dir;
  dir.write("DATA", "old\r\n");
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limit = previous;
  // Just the soft limit is lowered; the hard one stays, so the process may raise the limit again
  // afterwards.
  limit.rlim_cur = 1000;
  // By default this signal would end the test program at the limit; ignored, it lets the write
  // return an error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // The limit lets the first 1000 of the 5000 bytes through, and the write of the rest then fails.
  // The temporary file is removed with those bytes in it.
  const auto fresh = writeFileWhole(dir.file("NEW"), std::string(5000, '1'), false);
  const auto replaced = writeFileWhole(dir.file("DATA"), std::string(5000, '1'), true);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  // Checked after the limit is restored, as it holds for every file the process writes.
  EXPECT_EQ(fresh, "File too large");
  EXPECT_EQ(replaced, "File too large");
  EXPECT_EQ(dir.read("DATA"), "old\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"DATA"});
}

TEST(ImportFiles, TellTheSystemsReason) {
  const TempDir dir;
  // The missing folder shows when the temporary file is opened; an error other than a taken name
  // ends the attempts at once.
  EXPECT_EQ(writeFileWhole(dir.file("no/DATA"), "1\r\n", false), "No such file or directory");
  // With replace set the existing name is no obstacle, so it is the file type that stops the
  // write.
  EXPECT_EQ(writeFileWhole("/dev/null", "1\r\n", true), "it is no regular file");
  std::string text;
  EXPECT_EQ(readWholeFile(dir.file("none.csv"), text), "No such file or directory");
  dir.write("in.csv", std::string(200000, 'x'));
  EXPECT_EQ(readWholeFile(dir.file("in.csv"), text), std::nullopt);
  EXPECT_EQ(text.size(), 200000u);
}

}  // namespace
}  // namespace drawimport
