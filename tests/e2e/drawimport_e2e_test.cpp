// DRAWIMPORT as a user runs it: a published results file into the data file the samples are,
// read by NUMBERFREQ; a refused import and an existing OUTPUT leaving every file as it was; a
// full disk and a killed import leaving no part of OUTPUT.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildFileSizeLimit.h"
#include "PipeRun.h"
#include "ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using console::testing::TempDir;

// Reads in binary, so that line ends and control bytes compare exactly. A file that cannot be
// opened gives an empty string, not a failure; a wrong path therefore shows up only as a mismatch
// in the caller.
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The order of a directory iteration is unspecified, hence the sort. It goes by byte value,
// capitals before small letters, and expected lists must follow it: "DATA" stands before "in.csv".
// Every entry is listed, so a leftover temporary file fails a comparison too.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

e2e::PipeResult drawimport(const TempDir& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), e2e::binary("drawimport"));
  return e2e::runWithPipes(arguments, "", {.workDir = dir.path()});
}

const std::string kResults =
    "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n"
    "2024-01-03,1,2,3,4,5,6,7\n"
    "2024-01-06,8,9,10,11,12,13,14\n";

TEST(DrawImportE2e, APublishedFileBecomesTheSampleThatNumberFreqReads) {
  const TempDir dir;
  dir.write("649.csv", fileText(SUITE_SAMPLES_DIR "/../drawimport/testdata/ca_lotto649.csv"));
  const e2e::PipeResult run = drawimport(dir, {"649.csv", "DATA6"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // Messages and summary go to standard error; standard output stays empty even on success.
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(dir.read("DATA6"), fileText(SUITE_SAMPLES_DIR "/DATA6"));
  EXPECT_NE(run.errors.find("drawimport: 4256 drawings, newest 2024-11-02, oldest 1982-06-12\n"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("drawimport: next: numberfreq, naming DATA6 as the data file; "
                            "answer 49 for the game size"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"649.csv", "DATA6"}));

  // The third answer, 4256, is the count the import reported, so the report covers every imported
  // drawing.
  const e2e::PipeResult report =
      e2e::runWithPipes({e2e::binary("numberfreq")}, "49\nDATA6\n4256\nn", {.workDir = dir.path()});
  EXPECT_EQ(report.exitCode, 0) << report.errors;
  EXPECT_NE(report.output.find("4256"), std::string::npos) << report.output;
}

TEST(DrawImportE2e, ARefusedImportNamesItsLinesAndWritesNothing) {
  const TempDir dir;
  // Two bad rows of different kinds, a letter and an empty field: both must be reported, so the
  // import may not stop at the first.
  dir.write("in.csv", kResults + "2024-01-10,1,2,x,4,5,6,7\n2024-01-13,1,2,3,4,5,,7\n");
  dir.write("DATA", "old\r\n");
  const e2e::PipeResult fresh = drawimport(dir, {"in.csv", "NEW"});
  EXPECT_EQ(fresh.exitCode, 1);
  EXPECT_EQ(fresh.errors,
            "drawimport: in.csv:4: 'x' is not a number in 'Ball 3'\n"
            "drawimport: in.csv:5: no number in 'Ball 6'\n"
            "drawimport: import refused: NEW not written\n");
  // --force allows replacing DATA, but a refused import must still leave the old bytes.
  const e2e::PipeResult over = drawimport(dir, {"--force", "in.csv", "DATA"});
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_EQ(dir.read("DATA"), "old\r\n");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"DATA", "in.csv"}));
}

TEST(DrawImportE2e, AnExistingOutputIsKeptByteForByteUnlessForced) {
  const TempDir dir;
  dir.write("in.csv", kResults);
  // The hex escape has to stay last in the literal, since it would absorb any hex digits after it.
  dir.write("DATA", "1,2,3\r\n\x1a");
  const e2e::PipeResult kept = drawimport(dir, {"in.csv", "DATA"});
  EXPECT_EQ(kept.exitCode, 1);
  EXPECT_EQ(kept.errors, "drawimport: DATA exists: left as it is (--force replaces it)\n");
  EXPECT_EQ(dir.read("DATA"), "1,2,3\r\n\x1a");
  const e2e::PipeResult forced = drawimport(dir, {"--force", "in.csv", "DATA"});
  EXPECT_EQ(forced.exitCode, 0) << forced.errors;
  // The newest drawing comes first, the reverse of the input, and nothing of the old content
  // remains.
  EXPECT_EQ(dir.read("DATA"), "8,9,10,11,12,13\r\n1,2,3,4,5,6\r\n");
}

TEST(DrawImportE2e, AFullDiskLeavesNoPartOfTheOutput) {
  const TempDir dir;
  std::string results = "Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n";
  // Each row is 18 bytes here and 19 with the CR LF of the output: 500 rows make 9500 bytes, well
  // past the limit of 4096.
  for (int i = 0; i < 500; ++i) results += "11,22,33,44,45,46\n";
  dir.write("in.csv", results);
  // Declared outside the block so that the result outlives the limit.
  e2e::PipeResult run;
  {
    // The input (9 KB) is read whole; the output (9 KB) does not fit in 4 KB.
    const e2e::ChildFileSizeLimit limit(4096);
    run = drawimport(dir, {"in.csv", "DATA"});
  }
  EXPECT_EQ(run.exitCode, 1);
  // Passing a file size limit gives EFBIG, hence this text and not the one for a full device.
  EXPECT_NE(run.errors.find("drawimport: DATA: not written: File too large\n"), std::string::npos)
      << run.errors;
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"in.csv"});
}

// Killed while its input still arrives (a pipe that it waits on): no OUTPUT at all.
TEST(DrawImportE2e, AKilledImportLeavesNoOutput) {
  const TempDir dir;
  // The shell takes the argument after the script as $0, here the program. Descriptor 3 stays open
  // in the shell, so after the header the import sees no end of input and is still waiting when
  // the signal comes.
  const e2e::PipeResult run =
      e2e::runWithPipes({"/bin/sh", "-c",
                         "mkfifo in.csv || exit; \"$0\" in.csv DATA & program=$!; "
                         // Opening the pipe's other end waits for the program to open its end.
                         "exec 3>in.csv; echo 'Ball 1' >&3; kill -TERM $program; wait $program; "
                         "echo \"status $?\"",
                         e2e::binary("drawimport")},
                        "", {.workDir = dir.path()});
  ASSERT_TRUE(run.finished);
  // 143 is 128 + 15, the shell's status for a child ended by SIGTERM.
  EXPECT_EQ(run.output, "status 143\n") << run.errors;
  // The in.csv left here is the named pipe itself.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"in.csv"});
}

}  // namespace
