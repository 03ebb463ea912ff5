#include "console/data/DataFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/data/DataFileName.h"
#include "tests/support/FileErrors.h"
#include "tests/support/RealFileSystem.h"
#include "tests/support/ScriptedTerminal.h"
#include "tests/support/TempDir.h"

namespace console {
namespace {

using console::testing::realFileSystem;
using console::testing::TempDir;

using console::testing::errorOf;
using console::testing::kNoError;

// Runs `action` in a child process and returns its exit status (-1 when killed by a signal),
// for what must not touch the test process: a file size limit, dropped privileges.
int statusInChild(const std::function<int()>& action) {
  // Only the exit status comes back from the child, so an action must express its verdict as a
  // number that fits in 8 bits; a failed expectation recorded in the child would be lost with it.
  const pid_t child = fork();
  if (child == 0) {
    // The child never returns into the test runner.
    try {
      // _exit skips exit handlers and the flushing of inherited stream buffers, which would
      // otherwise happen a second time in the child.
      _exit(action());
    } catch (...) {
      // A separate number for an unexpected exception, so that it does not look like one of the
      // action's ordinary results.
      _exit(101);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ReadCase {
  std::string name;
  std::string bytes;
  std::vector<int> numbers;  // every number before the end of the data
};

TEST(DataFileRead, FieldsAndSeparators) {
  // An empty field counts as 0 when a separator ends it, but the end of the data after a separator
  // adds nothing: 1,,2 gives 1, 0, 2 while 1,2, gives just 1, 2. CR LF is one line end, LF CR is
  // two. Blanks and tabs before a comma or a line end belong to that separator and do not create a
  // field.
  const std::vector<ReadCase> cases = {
      {"commas and CR LF", "3,17,22,5,40,31\r\n", {3, 17, 22, 5, 40, 31}},
      {"blanks", "3 17  22 5 40 31\r\n", {3, 17, 22, 5, 40, 31}},
      {"comma and blank", "3, 17, 22, 5, 40, 31\r\n", {3, 17, 22, 5, 40, 31}},
      {"blanks before a comma", "3 ,17  ,22 , 5\r\n", {3, 17, 22, 5}},
      {"blanks before CR LF", "1,2  \r\n3", {1, 2, 3}},
      {"blanks at line start", "  1,2\r\n  3\r\n", {1, 2, 3}},
      {"CR alone ends a line", "1,2\r3", {1, 2, 3}},
      {"no line end at the end", "1,2,3", {1, 2, 3}},
      {"empty line reads as 0", "1,2\r\n\r\n3\r\n", {1, 2, 0, 3}},
      {"comma at line end adds 0", "1,2,\r\n3\r\n", {1, 2, 0, 3}},
      {"comma at the end of the data adds nothing", "1,2,", {1, 2}},
      {"two commas", "1,,2", {1, 0, 2}},
      {"LF alone ends a line", "1,2,3\n4,5,6\n", {1, 2, 3, 4, 5, 6}},
      {"CR alone in every line", "1,2\r3,4\r", {1, 2, 3, 4}},
      {"mixed line ends", "1,2,3\n4,5,6\r\n7\r8\n\r9", {1, 2, 3, 4, 5, 6, 7, 8, 0, 9}},
      {"empty LF line reads as 0", "1\n\n2", {1, 0, 2}},
      {"LF CR is two line ends", "1\n\r2", {1, 0, 2}},
      {"blanks before LF", "1 \t \n2", {1, 2}},
      {"tabs separate", "\t5\t6\t\t7", {5, 6, 7}},
      {"tabs and blanks before a comma", "5\t ,6 \t,7", {5, 6, 7}},
      {"tabs before CR LF", "5\t\r\n6", {5, 6}},
      {"byte-order mark skipped",
       "\xEF\xBB\xBF"
       "3,17\r\n",
       {3, 17}},
      {"byte-order mark then CR LF", "\xEF\xBB\xBF\r\n3", {0, 3}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark only at the start",
       "1,\xEF\xBB\xBF"
       "2",
       {1, 0}},
      {"part of a byte-order mark is a field",
       "\xEF\xBB"
       "5,6",
       {0, 6}},
      {"decimals and letters", "12.5,13.5,12abc,abc,-7", {12, 14, 12, 0, -7}},
      {"16-bit range", "-32768,32767", {-32768, 32767}},
      {"byte 26 ends the data",
       "1,2\x1a"
       "3,4\r\n",
       {1, 2}},
      {"byte 26 right after a field", "7\x1a", {7}},
      {"byte 26 inside blanks", "7   \x1a 8", {7}},
      {"only blanks", "     ", {}},
      {"empty file", "", {}},
  };
  TempDir dir;
  // Small read chunks put a buffer border in every field and separator. The fields are read
  // one by one, and in runs of three (a plain field's way and the general way in one run).
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                  DataFileReader::kDefaultChunk}) {
    for (const std::size_t run : {std::size_t{1}, std::size_t{3}}) {
      for (const auto& [name, bytes, numbers] : cases) {
        SCOPED_TRACE(name + ", read chunk " + std::to_string(chunk) + ", run " +
                     std::to_string(run));
        dir.write("DATA", bytes);
        DataFile file(realFileSystem(), chunk);
        file.openForReading(dir.file("DATA"));
        std::vector<int> read;
        // Runs are read only while a whole one is left, and the rest goes one by one: ten numbers
        // in runs of three make three runs and one single read. A run reaching past the end would
        // throw.
        while (read.size() + run <= numbers.size()) {
          std::vector<std::int16_t> values(run);
          file.readIntegers(values);
          read.insert(read.end(), values.begin(), values.end());
        }
        while (read.size() < numbers.size()) read.push_back(file.readInteger());
        EXPECT_EQ(read, numbers);
        // The end of the data stays the end: nothing behind a byte 26 is ever read.
        EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::InputPastEnd);
        // Asking again after the first refusal must give the same error, for a run as well as for
        // a single number.
        std::vector<std::int16_t> values(run);
        EXPECT_EQ(errorOf([&] { file.readIntegers(values); }), ErrorCode::InputPastEnd);
      }
    }
  }
}

TEST(DataFileRead, SeventhNumberOfASixNumberLineIsPastTheEnd) {
  TempDir dir;
  dir.write("DATA6", "3,17,22,5,40,31\r\n");
  DataFile file(realFileSystem());
  file.openForReading(dir.file("DATA6"));
  // The line end after 31 closes the sixth field and does not open an empty seventh one, so the
  // next read finds no data.
  for (int i = 0; i < 6; ++i) file.readInteger();
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::InputPastEnd);
}

TEST(DataFileRead, ValuesOutsideSixteenBitsOverflow) {
  TempDir dir;
  // A number out of range is consumed together with its separator, so each refusal is followed by
  // the next good number. 1E5 is read as 100000 and therefore overflows too.
  dir.write("DATA", "32768,5,-32769,6,1E5,7");
  DataFile file(realFileSystem());
  file.openForReading(dir.file("DATA"));
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::Overflow);
  EXPECT_EQ(file.readInteger(), 5);
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::Overflow);
  EXPECT_EQ(file.readInteger(), 6);
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::Overflow);
  EXPECT_EQ(file.readInteger(), 7);
}

// A CR LF split over two reads from the file still counts as one separator.
TEST(DataFileRead, SeparatorsAcrossBufferBorders) {
  TempDir dir;
  // The pads move the text byte by byte across offset 65536. With 65533 blanks the 12 takes bytes
  // 65533 and 65534, the CR is byte 65535 and the LF byte 65536, so a buffer border at that offset
  // falls inside the pair.
  for (std::size_t pad = 65530; pad <= 65540; ++pad) {
    SCOPED_TRACE(pad);
    dir.write("DATA", std::string(pad, ' ') + "12\r\n34 ,56");
    DataFile file(realFileSystem());
    file.openForReading(dir.file("DATA"));
    EXPECT_EQ(file.readInteger(), 12);
    EXPECT_EQ(file.readInteger(), 34);
    EXPECT_EQ(file.readInteger(), 56);
    EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::InputPastEnd);
  }
}

TEST(DataFileRead, HugeFieldIsOneNumber) {
  TempDir dir;
  // The digits before the first letter give the value and the 300000 letters are skipped as part
  // of the same field, so the next read finds 4.
  dir.write("DATA", "17" + std::string(300000, 'x') + ",4");
  DataFile file(realFileSystem());
  file.openForReading(dir.file("DATA"));
  EXPECT_EQ(file.readInteger(), 17);
  EXPECT_EQ(file.readInteger(), 4);

  // A long field reads the same wherever it lies against the buffer's end.
  const std::string longField = std::string(6000, '0') + "12";
  // The field has 6002 characters. Its first copy starts at offset 0 and its second at 62003,
  // running to 68004, so the second lies across offset 65536. Both copies must give the same
  // value, whatever their position.
  dir.write("DATA", longField + "," + std::string(56000, ' ') + longField + ",5");
  DataFile again(realFileSystem());
  again.openForReading(dir.file("DATA"));
  const std::int16_t first = again.readInteger();
  EXPECT_EQ(again.readInteger(), first);
  EXPECT_EQ(again.readInteger(), 5);
}

TEST(DataFileWrite, LineFormat) {
  const std::vector<std::pair<std::vector<std::int16_t>, std::string>> cases = {
      {{1, 2, 3}, "1,2,3\r\n"},
      {{3, 17, 22, 5, 40, 31}, "3,17,22,5,40,31\r\n"},
      {{-5, 0, -32768, 32767}, "-5,0,-32768,32767\r\n"},
      {{49}, "49\r\n"},
  };
  TempDir dir;
  for (const auto& [values, line] : cases) {
    SCOPED_TRACE(line);
    // Opening for append keeps existing content, so the lines of the previous case have to go
    // first.
    std::filesystem::remove(dir.file("DATA"));
    DataFile file(realFileSystem());
    file.openForAppend(dir.file("DATA"));
    file.writeNumbers(values);
    // In the file before close: a killed program keeps every line it wrote.
    EXPECT_EQ(dir.read("DATA"), line);
    // The second line goes through the same open file and must follow the first without an
    // additional line end between them.
    file.writeNumbers(values);
    file.close();
    EXPECT_EQ(dir.read("DATA"), line + line);
  }
}

// The file's bytes before and after one line is appended, where the file may end with or without a
// line end or an end mark (byte 26).
struct AppendCase {
  std::string name;
  std::string before;
  std::string after;  // once 1,2 is appended
};

TEST(DataFileWrite, AppendPosition) {
  // The end mark is looked for in the last 128 bytes. A mark followed by 127 characters is the
  // 128th byte from the end and is found, so the file is cut there. With one more character it is
  // the 129th, counts as data, and the new line goes after everything.
  const std::string tail127 = std::string(127, '7');
  const std::vector<AppendCase> cases = {
      {"empty file", "", "1,2\r\n"},
      {"after a line end", "9,9\r\n", "9,9\r\n1,2\r\n"},
      {"after an LF alone", "9,9\n", "9,9\n1,2\r\n"},
      {"after a CR alone", "9,9\r", "9,9\r1,2\r\n"},
      {"no final line end gets one", "9,9", "9,9\r\n1,2\r\n"},
      {"over the end mark", "9,9\r\n\x1a", "9,9\r\n1,2\r\n"},
      {"end mark without a line end before it", "9,9\x1a", "9,9\r\n1,2\r\n"},
      {"hidden bytes after the mark cut off",
       "9,9\r\n\x1a"
       "8,8\r\n\x1a",
       "9,9\r\n1,2\r\n"},
      {"mark as the 128th byte from the end", "9\x1a" + tail127, "9\r\n1,2\r\n"},
      {"mark further back is not searched", "9\x1a" + tail127 + "7",
       "9\x1a" + tail127 + "7\r\n1,2\r\n"},
      {"only a mark", "\x1a", "1,2\r\n"},
      {"only a byte-order mark", "\xEF\xBB\xBF",
       "\xEF\xBB\xBF"
       "1,2\r\n"},
      {"a byte-order mark, then a mark", "\xEF\xBB\xBF\x1a",
       "\xEF\xBB\xBF"
       "1,2\r\n"},
  };
  TempDir dir;
  for (const auto& [name, before, after] : cases) {
    SCOPED_TRACE(name);
    dir.write("DATA", before);
    DataFile file(realFileSystem());
    file.openForAppend(dir.file("DATA"));
    file.writeNumbers(std::vector<std::int16_t>{1, 2});
    file.close();
    EXPECT_EQ(dir.read("DATA"), after);
  }
}

TEST(DataFileWrite, CreatesAMissingFile) {
  TempDir dir;
  DataFile file(realFileSystem());
  file.openForAppend(dir.file("DATA"));
  // The file must exist as soon as it is opened, before any line is written; hence the size of 0
  // below.
  struct stat status {};
  ASSERT_EQ(stat(dir.file("DATA").c_str(), &status), 0);
  // The process mask can be read only by setting it, so it is set to 0 and put back at once. With
  // a mask of 077, for example, the expected mode is 0600.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0644 & ~mask);
  EXPECT_EQ(status.st_size, 0);
}

// Every line the appender writes reads back as the same numbers, across many buffer fills.
TEST(DataFileWrite, ReaderReadsBackWhatTheWriterWrote) {
  TempDir dir;
  std::vector<std::int16_t> written;
  {
    // The inner block closes the appender before the reader opens the file; a file open for
    // appending is locked against readers.
    DataFile file(realFileSystem());
    file.openForAppend(dir.file("DATA"));
    for (int line = 0; line < 20000; ++line) {
      const std::vector<std::int16_t> values = {
          static_cast<std::int16_t>(line), static_cast<std::int16_t>(-line),
          static_cast<std::int16_t>(line % 49 + 1), static_cast<std::int16_t>(line * 7 - 32768)};
      file.writeNumbers(values);
      written.insert(written.end(), values.begin(), values.end());
    }
  }
  DataFile file(realFileSystem());
  file.openForReading(dir.file("DATA"));
  // ASSERT stops at the first difference; otherwise one shifted field could report up to 80000
  // failures.
  for (const std::int16_t value : written) ASSERT_EQ(file.readInteger(), value);
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::InputPastEnd);
}

// A disk that takes only part of a line: the part is cut off again, the file ends after the
// last whole line, and the writer reports 61 (the programs ignore SIGXFSZ from their start).
TEST(DataFileWrite, DiskFullKeepsOnlyWholeLines) {
  TempDir dir;
  dir.write("DATA", "1,2\r\n");
  const std::string line = "10,20,30,40,49,48\r\n";
  const int status = statusInChild([&] {
    // The default action of this signal would kill the child at the limit; ignored, the write
    // returns an error that the code can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered as well, and an ordinary process cannot raise it again, which is
    // why this runs in a child.
    const rlimit limit{90, 90};
    setrlimit(RLIMIT_FSIZE, &limit);
    DataFile file(realFileSystem());
    file.openForAppend(dir.file("DATA"));
    for (int i = 0; i < 100; ++i) {
      const std::optional<ErrorCode> code = errorOf([&] {
        file.writeNumbers(std::vector<std::int16_t>{10, 20, 30, 40, 49, 48});
      });
      if (code) return static_cast<int>(*code);
    }
    return 0;
  });
  EXPECT_EQ(status, static_cast<int>(ErrorCode::DiskFull));
  // A line has 19 bytes and the file starts with 5, so four lines fit (5 + 4 * 19 = 81). The fifth
  // would end at 100; the 9 bytes of it that fit under the limit must not remain.
  std::string expected = "1,2\r\n";
  while (expected.size() + line.size() <= 90) expected += line;
  EXPECT_EQ(dir.read("DATA"), expected);
}

// One file in memory whose operations can be refused, to show what a fault leaves behind
// where a real file system cannot be made to fail on cue.
class MemoryFileSystem : public FileSystem {
 public:
  std::string bytes;
  std::optional<ErrorCode> refuseReads;
  std::optional<ErrorCode> refuseCutBack;
  std::optional<ErrorCode> refuseClose;
  // An empty entry lets its append through, and so do all appends beyond the end of the list.
  std::vector<std::optional<ErrorCode>> appendRefusals;  // for the appends in turn

  [[nodiscard]] NameLimits nameLimits() const override { return {255, 4095}; }
  std::unique_ptr<OpenFile> openForReading(const std::string&) override {
    return std::make_unique<File>(*this);
  }
  std::unique_ptr<OpenFile> openForAppend(const std::string&) override {
    return std::make_unique<File>(*this);
  }

 private:
  class File : public OpenFile {
   public:
    explicit File(MemoryFileSystem& files) : files_(files) {}
    std::size_t readAt(std::int64_t offset, std::span<char> into) override {
      // A read at offset 0 still succeeds, so opening and the first fill work and the fault
      // strikes in the middle of the data.
      if (files_.refuseReads && offset > 0) throw FileRefusal{*files_.refuseReads};
      // The offset is limited to the length because substr throws beyond it. At or after the end
      // the rest is empty and the read returns 0.
      const std::string_view rest =
          std::string_view(files_.bytes)
              .substr(std::min(static_cast<std::size_t>(offset), files_.bytes.size()));
      return rest.copy(into.data(), into.size());
    }
    // Returning the offset unchanged says that data starts right there, so no hole is ever
    // skipped.
    std::optional<std::int64_t> dataAfterHole(std::int64_t offset) override { return offset; }
    std::int64_t size() override { return static_cast<std::int64_t>(files_.bytes.size()); }
    void append(std::span<const char> line) override {
      // The turn is counted before the refusal, so a refused append uses up its entry and the next
      // attempt gets the following one.
      const std::size_t turn = appends_++;
      if (turn < files_.appendRefusals.size() && files_.appendRefusals[turn]) {
        throw FileRefusal{*files_.appendRefusals[turn]};
      }
      files_.bytes.append(line.data(), line.size());
    }
    void cutBack(std::int64_t length) override {
      if (files_.refuseCutBack) throw FileRefusal{*files_.refuseCutBack};
      files_.bytes.resize(static_cast<std::size_t>(length));
    }
    bool stillNamed() override { return true; }
    void close() override {
      if (files_.refuseClose) throw FileRefusal{*files_.refuseClose};
    }

   private:
    MemoryFileSystem& files_;
    std::size_t appends_ = 0;
  };
};

// Another writer that ignores the lock can write over lines already written: only the lines
// still whole in the file, after where the first one went, count as kept, each file line for
// one written line.
TEST(DataFileFaults, LinesKeptAreThoseStillWholeInTheFile) {
  MemoryFileSystem files;
  files.bytes = "1,2\r\n7,7";  // an equal line before the new ones, a last line unended
  DataFile file(files);
  file.openForAppend("DATA");
  for (const std::int16_t second : std::vector<std::int16_t>{2, 4, 2}) {
    file.writeNumbers(std::vector<std::int16_t>{1, second});
  }
  ASSERT_EQ(files.bytes, "1,2\r\n7,7\r\n1,2\r\n1,4\r\n1,2\r\n");
  EXPECT_EQ(file.linesKept(), 3U);
  files.bytes += "8,8\r\n";  // appended by the other writer
  EXPECT_EQ(file.linesKept(), 3U);
  files.bytes.replace(files.bytes.find("1,4"), 3, "8,8");
  EXPECT_EQ(file.linesKept(), 2U);
  files.bytes.replace(files.bytes.rfind("1,2"), 3, "9,9");
  EXPECT_EQ(file.linesKept(), 1U);
  files.bytes.replace(files.bytes.find("1,2", 9), 3, "9,");
  EXPECT_EQ(file.linesKept(), 0U);
}

// A refused line leaves the file as it was, so the next line is prepared again: the end mark
// looked for anew and the missing line end written before it.
TEST(DataFileFaults, ARefusedLineIsPreparedAgainForTheNext) {
  MemoryFileSystem files;
  files.bytes = "9,9\x1a";
  files.appendRefusals = {ErrorCode::DiskFull};
  DataFile file(files);
  file.openForAppend("DATA");
  // The place is taken once and passed on, so that its line can be compared with the one the error
  // carries.
  const FailPlace here = FailPlace::here();
  try {
    file.writeNumbers(std::vector<std::int16_t>{1, 2}, here);
    ADD_FAILURE() << "the refused line was taken";
  } catch (const FileError& error) {
    EXPECT_EQ(error.code, ErrorCode::DiskFull);
    EXPECT_EQ(error.where.line, here.line);  // the caller's place, not the file system's
  }
  // The end mark was already cut off when the line was refused, and it stays off. The next write
  // therefore finds 9,9 without a line end and adds one, while the write after that needs none.
  EXPECT_EQ(files.bytes, "9,9");
  file.writeNumbers(std::vector<std::int16_t>{3, 4});
  file.writeNumbers(std::vector<std::int16_t>{5, 6});
  EXPECT_EQ(files.bytes, "9,9\r\n3,4\r\n5,6\r\n");
}

TEST(DataFileFaults, RefusalsBecomeTheirErrors) {
  MemoryFileSystem files;
  files.bytes = "1,2,3\r\n";
  files.refuseReads = ErrorCode::PathFileAccessError;
  {
    // A refused read past the first bytes is a device error, whatever the refusal.
    DataFile file(files, 2);
    file.openForReading("DATA");
    EXPECT_EQ(file.readInteger(), 1);
    EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::DeviceIoError);
  }
  // The end mark has to be cut off before a line can follow. If that is refused, nothing may be
  // appended, because readers would never see a line behind the mark.
  files.bytes = "1,2\r\n\x1a";
  files.refuseReads.reset();
  files.refuseCutBack = ErrorCode::DeviceIoError;
  DataFile file(files);
  file.openForAppend("DATA");
  EXPECT_EQ(errorOf([&] { file.writeNumbers(std::vector<std::int16_t>{7}); }),
            ErrorCode::DeviceIoError);
  EXPECT_EQ(files.bytes, "1,2\r\n\x1a");
}

// A file system that refuses the close (a network disk found full only then) is an error,
// not a success; the file is closed all the same.
TEST(DataFileFaults, ARefusedCloseIsAnError) {
  MemoryFileSystem files;
  files.refuseClose = ErrorCode::DiskFull;
  DataFile file(files);
  file.openForAppend("DATA");
  file.writeNumbers(std::vector<std::int16_t>{1, 2});
  EXPECT_EQ(errorOf([&] { file.close(); }), ErrorCode::DiskFull);
  EXPECT_FALSE(file.isOpen());
  // The refusal is still set, so this call would throw if it reached the file again; closing a
  // closed DataFile does nothing.
  file.close();
}

// What opening the same name gives for reading and then for appending; kNoError means that it
// opens.
struct OpenCase {
  std::string name;
  std::string fileName;  // as typed, in the test directory
  std::optional<ErrorCode> reading;
  std::optional<ErrorCode> appending;
};

TEST(DataFileOpen, FileSystemRefusals) {
  TempDir dir;
  dir.write("DATA6", "1\r\n");
  std::filesystem::create_directory(dir.file("sub"));
  // The typed names are relative, so the test works inside the directory. Being declared after the
  // TempDir, this object is destroyed first, and the old directory is restored before the
  // temporary one is removed.
  const console::testing::WorkingDirectory inDir(dir.path());
  const std::vector<OpenCase> cases = {
      {"missing file", "NOFILE", ErrorCode::FileNotFound, kNoError},
      {"names are case-sensitive", "data6", ErrorCode::FileNotFound, kNoError},
      {"missing directory", "nodir/DATA", ErrorCode::PathNotFound, ErrorCode::PathNotFound},
      {"file used as a directory", "DATA6/DATA", ErrorCode::PathNotFound, ErrorCode::PathNotFound},
      {"directory name", "sub", ErrorCode::PathFileAccessError, ErrorCode::PathFileAccessError},
      {"drive letter goes to the file system", "C:DATA", ErrorCode::FileNotFound, kNoError},
      {"parent directory reference", "sub/../DATA6", kNoError, kNoError},
      {"current directory reference", "./sub/./../DATA6", kNoError, kNoError},
  };
  for (const auto& [name, typed, reading, appending] : cases) {
    SCOPED_TRACE(name);
    const std::string fileName = typed;  // lambdas cannot capture a structured binding
    DataFile file(realFileSystem());
    // Reading has to come first: appending creates NOFILE, data6 and C:DATA, and a later open for
    // reading would then find them.
    EXPECT_EQ(errorOf([&] { file.openForReading(fileName); }), reading);
    EXPECT_EQ(file.isOpen(), !reading);
    // Needed when reading succeeded, since an open DataFile refuses another open; after a failed
    // open it has no effect.
    file.close();
    EXPECT_EQ(errorOf([&] { file.openForAppend(fileName); }), appending);
    EXPECT_EQ(file.isOpen(), !appending);
  }
}

TEST(DataFileOpen, RelativeNamesWithDirectoryReferences) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("data"));
  std::filesystem::create_directory(dir.file("work"));
  dir.write("data/DATA6", "4,5\r\n");
  // The name below starts from work and climbs to its sibling data, so it is found only if the
  // parent reference reaches the file system.
  const console::testing::WorkingDirectory inWork(dir.file("work"));
  DataFile file(realFileSystem());
  file.openForReading("../data/DATA6");
  EXPECT_EQ(file.readInteger(), 4);
}

TEST(DataFileOpen, TypedNamesBeyondAsciiFindTheirUtf8Files) {
  TempDir dir;
  dir.write("caf\xC3\xA9", "7\r\n");  // "café" as the file system spells it
  const console::testing::WorkingDirectory inDir(dir.path());
  DataFile file(realFileSystem());
  file.openForReading("caf\x82");  // as typed: é is byte 130 on the screen
  EXPECT_EQ(file.readInteger(), 7);
}

TEST(DataFileOpen, NameRules) {
  // The rules seen here: a name part has at most one dot with text after it, apart from the
  // references . and .., a single letter may stand before a colon, and control characters are
  // refused. NAME_MAX bytes pass in one part and one more fails. The string with a zero byte is
  // built with its length, as it would otherwise end after the A.
  const std::vector<std::pair<std::string, std::optional<ErrorCode>>> cases = {
      {"", ErrorCode::BadFileNameOrNumber},
      {"DATA", kNoError},
      {"data.txt", kNoError},
      {".hidden", kNoError},
      {"../data/DATA6", kNoError},
      {"./a.b/../c.d", kNoError},
      {"C:DATA", kNoError},
      {"z:DATA", kNoError},
      {"A+B", ErrorCode::BadFileName},
      {"A.B.C", ErrorCode::BadFileName},
      {"dir.x.y/DATA", ErrorCode::BadFileName},
      {"a..b", ErrorCode::BadFileName},
      {"...", ErrorCode::BadFileName},
      {"1:DATA", ErrorCode::BadFileName},
      {":DATA", ErrorCode::BadFileName},
      {"AB:C", ErrorCode::BadFileName},
      {"C:D:E", ErrorCode::BadFileName},
      {std::string("A\0B", 3), ErrorCode::BadFileName},
      {"A\tB", ErrorCode::BadFileName},
      {"A\x1f", ErrorCode::BadFileName},
      {std::string(NAME_MAX, 'n'), kNoError},
      {std::string(NAME_MAX + 1, 'n'), ErrorCode::BadFileName},
      {"d/" + std::string(NAME_MAX + 1, 'n'), ErrorCode::BadFileName},
      {std::string(PATH_MAX, '/'), ErrorCode::BadFileName},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_EQ(checkFileName(name, realFileSystem().nameLimits()), code);
  }
  // Each character is put inside an otherwise good name. The colon belongs in this list because
  // two letters stand before it, so it cannot follow a drive letter.
  for (const char c : std::string("\"+,:;<=>[]|")) {
    SCOPED_TRACE(c);
    EXPECT_EQ(checkFileName(std::string("AB") + c + "D", realFileSystem().nameLimits()),
              ErrorCode::BadFileName);
  }
}

// The name rules come before the file system: a refused name is never created.
TEST(DataFileOpen, RefusedNamesAreNotTried) {
  TempDir dir;
  for (const std::string name : {"A+B", "A.B.C", "AB<C"}) {
    SCOPED_TRACE(name);
    DataFile file(realFileSystem());
    EXPECT_EQ(errorOf([&] { file.openForReading(dir.file(name)); }), ErrorCode::BadFileName);
    EXPECT_EQ(errorOf([&] { file.openForAppend(dir.file(name)); }), ErrorCode::BadFileName);
    EXPECT_FALSE(std::filesystem::exists(dir.file(name)));
  }
  DataFile file(realFileSystem());
  // An empty name has an error of its own, different from that of a badly formed one.
  EXPECT_EQ(errorOf([&] { file.openForReading(""); }), ErrorCode::BadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { file.openForAppend(""); }), ErrorCode::BadFileNameOrNumber);
}

TEST(DataFileOpen, AlreadyOpenKeepsTheOpenFile) {
  TempDir dir;
  dir.write("DATA", "8,9\r\n");
  DataFile file(realFileSystem());
  file.openForReading(dir.file("DATA"));
  EXPECT_EQ(file.readInteger(), 8);
  // The refused opens must not disturb the file in use: its position stays after the 8, and the
  // last read gives 9.
  EXPECT_EQ(errorOf([&] { file.openForReading(dir.file("DATA")); }), ErrorCode::FileAlreadyOpen);
  EXPECT_EQ(errorOf([&] { file.openForAppend(dir.file("DATA")); }), ErrorCode::FileAlreadyOpen);
  EXPECT_EQ(file.readInteger(), 9);
}

// One program appending and another reading the same file exclude each other.
TEST(DataFileOpen, AppendingLocksOthersOut) {
  TempDir dir;
  dir.write("DATA", "1\r\n");
  DataFile reader(realFileSystem());
  reader.openForReading(dir.file("DATA"));
  DataFile secondReader(realFileSystem());
  // Readers share the file with each other; it is the appender that needs it alone.
  EXPECT_EQ(errorOf([&] { secondReader.openForReading(dir.file("DATA")); }), kNoError);
  DataFile writer(realFileSystem());
  EXPECT_EQ(errorOf([&] { writer.openForAppend(dir.file("DATA")); }), ErrorCode::PermissionDenied);
  EXPECT_FALSE(writer.isOpen());
  // Both readers have to let go, since either of them would keep the appender out.
  reader.close();
  secondReader.close();
  {
    DataFile appender(realFileSystem());
    appender.openForAppend(dir.file("DATA"));
    EXPECT_EQ(errorOf([&] { reader.openForReading(dir.file("DATA")); }),
              ErrorCode::PermissionDenied);
    EXPECT_EQ(errorOf([&] { writer.openForAppend(dir.file("DATA")); }),
              ErrorCode::PermissionDenied);
  }
  // The destructor closed the appender and gave up its lock.
  EXPECT_EQ(errorOf([&] { writer.openForAppend(dir.file("DATA")); }), kNoError);
}

TEST(DataFileOpen, RefusedAccessIsPathFileAccessError) {
  TempDir dir;
  dir.write("DATA", "1\r\n");
  // mkdtemp gives the directory mode 0700. Without this change the ordinary user could not even
  // enter it, and the file's own mode would not be what is tested.
  chmod(dir.path().c_str(), 0755);
  chmod(dir.file("DATA").c_str(), 0000);
  // Root is refused nothing by file modes: the check runs as an ordinary user.
  const int status = statusInChild([&] {
    // The group is changed first, because a process that has given up root may no longer change
    // it. The status 100 tells a failure to switch users from a wrong error code, which gives 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 100;
    DataFile file(realFileSystem());
    const auto reading = errorOf([&] { file.openForReading(dir.file("DATA")); });
    const auto appending = errorOf([&] { file.openForAppend(dir.file("DATA")); });
    return reading == ErrorCode::PathFileAccessError && appending == ErrorCode::PathFileAccessError
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
}

TEST(DataFileOpen, DevicesAndFifosAreRefusedWithoutWaiting) {
  TempDir dir;
  // Opening a FIFO normally blocks until the other side opens it too. Nobody does here, so an open
  // that waits would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(dir.file("FIFO").c_str(), 0644), 0);
  DataFile file(realFileSystem());
  EXPECT_EQ(errorOf([&] { file.openForReading(dir.file("FIFO")); }),
            ErrorCode::PathFileAccessError);
  EXPECT_EQ(errorOf([&] { file.openForAppend(dir.file("FIFO")); }), ErrorCode::PathFileAccessError);
  EXPECT_EQ(errorOf([&] { file.openForReading("/dev/zero"); }), ErrorCode::PathFileAccessError);
  EXPECT_FALSE(file.isOpen());
}

// A link is followed to an existing file, never to create one; a file that is also one of the
// process's standard streams is refused for appending, as a device is.
TEST(DataFileOpen, LinksAndStandardStreamsForAppending) {
  TempDir dir;
  dir.write("target", "1\r\n");
  std::filesystem::create_symlink(dir.file("target"), dir.file("LINK"));
  std::filesystem::create_symlink(dir.file("missing"), dir.file("NOWHERE"));
  // Here the directory in the link's target is missing as well; the answer must be the same as for
  // a missing file alone.
  std::filesystem::create_symlink(dir.file("nodir/missing"), dir.file("NODIR"));
  {
    DataFile file(realFileSystem());
    file.openForAppend(dir.file("LINK"));
    file.writeNumbers(std::vector<std::int16_t>{2});
  }
  EXPECT_EQ(dir.read("target"), "1\r\n2\r\n");
  for (const std::string name : {"NOWHERE", "NODIR"}) {
    SCOPED_TRACE(name);
    DataFile file(realFileSystem());
    EXPECT_EQ(errorOf([&] { file.openForAppend(dir.file(name)); }), ErrorCode::PathNotFound);
    EXPECT_FALSE(file.isOpen());
  }
  // A plain create would have followed the link and made its target, so the target's absence is
  // checked too.
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

  // Standard output on a file, and a link to it: lines there would be lost in the report.
  dir.write("report", "");
  const int status = statusInChild([&] {
    const int report = ::open(dir.file("report").c_str(), O_WRONLY | O_CLOEXEC);
    // Redirecting standard output affects the whole process, so it is done in the child and the
    // test runner keeps its own.
    if (report < 0 || ::dup2(report, STDOUT_FILENO) < 0) return 100;
    DataFile file(realFileSystem());
    const auto direct = errorOf([&] { file.openForAppend(dir.file("report")); });
    // This name leads to the same report through a link, so the refusal cannot depend on how the
    // file is named. Reading the report stays allowed, because it loses no lines.
    const auto throughLink = errorOf([&] { file.openForAppend("/dev/stdout"); });
    const auto reading = errorOf([&] { file.openForReading(dir.file("report")); });
    return direct == ErrorCode::PathFileAccessError &&
                   throughLink == ErrorCode::PathFileAccessError && reading == kNoError
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.read("report"), "");
}

TEST(DataFileOpen, WrongModeAndClosedFile) {
  TempDir dir;
  dir.write("DATA", "1\r\n");
  DataFile file(realFileSystem());
  // With no file open, both operations give the error for a bad file number; with a file open in
  // the other mode, they give the one for a bad mode.
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::BadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { file.writeNumbers(std::vector<std::int16_t>{1}); }),
            ErrorCode::BadFileNameOrNumber);
  file.openForReading(dir.file("DATA"));
  EXPECT_EQ(errorOf([&] { file.writeNumbers(std::vector<std::int16_t>{1}); }),
            ErrorCode::BadFileMode);
  file.close();
  // Closing twice is allowed and leaves the object ready for another open, in either mode.
  file.close();
  EXPECT_FALSE(file.isOpen());
  file.openForAppend(dir.file("DATA"));
  EXPECT_EQ(errorOf([&] { file.readInteger(); }), ErrorCode::BadFileMode);
  file.close();
  // A reopened file reads from its first byte again.
  file.openForReading(dir.file("DATA"));
  EXPECT_EQ(file.readInteger(), 1);
}

}  // namespace
}  // namespace console
