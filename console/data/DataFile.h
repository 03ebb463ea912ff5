#pragma once
// The data file of past drawings: numbers separated by commas, blanks, tabs or line ends,
// a byte 26 (Ctrl-Z) ending the data. Read field by field; appended line by line.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "console/data/DataFileReader.h"
#include "console/data/FileError.h"
#include "console/data/FileSystem.h"

namespace console {

class DataFile {
 public:
  // Files are opened on `files`, which outlives the DataFile. Tests give a small read chunk,
  // to put buffer borders everywhere.
  explicit DataFile(FileSystem& files, std::size_t readChunk = DataFileReader::kDefaultChunk)
      : files_(files), reader_(readChunk) {}
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  void openForReading(const std::string& name, FailPlace where = FailPlace::here());
  void openForAppend(const std::string& name, FailPlace where = FailPlace::here());
  // The plain field's way is here, where the caller's loop takes it in; all else, errors
  // included, is readAnyField. A DataFile not open for reading has no plain field.
  std::int16_t readInteger(FailPlace where = FailPlace::here()) {
    FieldNumber number;
    if (reader_.nextPlainInBuffer(number)) [[likely]] {
      return number.value;
    }
    return readAnyField(where);
  }
  // Fields into `values` in turn, as many readInteger calls would read them.
  void readIntegers(std::span<std::int16_t> values, FailPlace where = FailPlace::here()) {
    for (std::size_t done = reader_.nextPlainFields(values); done < values.size(); ++done) {
      values[done] = readInteger(where);
    }
  }
  // One line: the values separated by commas, then CR LF; in the file when this returns.
  void writeNumbers(std::span<const std::int16_t> values, FailPlace where = FailPlace::here());
  // Closes the file; a file system that only now refuses the lines appended ends with its
  // error (61 for a full disk), so no lost line is ever called written.
  void close(FailPlace where = FailPlace::here());
  [[nodiscard]] bool isOpen() const { return file_ != nullptr; }
  // Whether the name the open file was opened by still leads to it: false once another file
  // has been renamed over it (as editors save) or it has been removed.
  [[nodiscard]] bool stillNamed() const { return file_ != nullptr && file_->stillNamed(); }
  // How many of the lines written since the open are in the file now, whole: a writer that
  // ignores the lock may have written over some. Each line in the file vouches for one.
  std::size_t linesKept(FailPlace where = FailPlace::here());

  // Runs before every buffer refill of a read, so that a read through a huge file stays
  // interruptible: the console installs its check point here. It may throw to end the read.
  void setReadCheck(std::function<void()> check) { reader_.setRefillCheck(std::move(check)); }

 private:
  std::int16_t readAnyField(FailPlace where);
  void prepareFirstLine(FailPlace where);

  FileSystem& files_;
  std::unique_ptr<OpenFile> file_;
  bool appending_ = false;
  DataFileReader reader_;
  // The file's end (an end-of-data mark, a last line without a line end) is dealt with just
  // before the first line is written, so an append that writes nothing leaves it as it was.
  bool firstLineDue_ = false;
  std::string line_;             // the line being written, reused from line to line
  std::int64_t linesStart_ = 0;  // where the first line written went, or anything after it
  std::string written_;          // every line written since the open, for linesKept
};

}  // namespace console
