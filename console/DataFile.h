#pragma once
// The data file of past drawings: numbers separated by commas, blanks or CR LF line ends,
// a byte 26 (Ctrl-Z) ending the data. Read field by field; appended line by line.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/ProgramError.h"

namespace console {

struct FieldNumber;

// An error of a DataFile operation; `code` is its number (errorText gives the message).
struct FileError : ProgramError {};

class DataFile {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  void openForReading(const std::string& name, FailPlace where = FailPlace::here());
  void openForAppend(const std::string& name, FailPlace where = FailPlace::here());
  std::int16_t readInteger(FailPlace where = FailPlace::here());
  // One line: the values separated by commas, then CR LF; in the file when this returns.
  void writeNumbers(std::span<const std::int16_t> values, FailPlace where = FailPlace::here());
  void close();
  [[nodiscard]] bool isOpen() const { return fd_ >= 0; }

 private:
  bool fillBuffer(FailPlace where);
  int peekByte(FailPlace where);  // -1 at the end of the data (end of file or byte 26)
  int peekAtBufferEnd(FailPlace where);
  bool readFieldInBuffer(FieldNumber& number);
  std::string_view collectField(FailPlace where);
  void consumeSeparator(FailPlace where);
  [[noreturn]] void failWrite(int error, bool partLineWritten, FailPlace where);

  int fd_ = -1;
  bool appending_ = false;
  bool endOfData_ = false;
  std::vector<std::uint8_t> buffer_;
  std::size_t bufferPos_ = 0;
  std::size_t bufferEnd_ = 0;
  std::string field_;          // the field being read, reused from number to number
  std::string line_;           // the line being written, reused from line to line
  std::int64_t writeEnd_ = 0;  // where the next line starts: the end of the last whole line
};

}  // namespace console
