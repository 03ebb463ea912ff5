#pragma once
// The fields of a data file read through a buffer, by the separator rules of the format:
// numbers separated by a comma, by blanks or tabs, or by a line end (CR LF, CR or LF); blanks
// and tabs before a comma or a line end belong to that one separator; a byte 26 (Ctrl-Z) ends
// the data; a UTF-8 byte-order mark at the very start is no part of it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "console/base/NumberText.h"
#include "console/base/ProgramError.h"

namespace console {

class OpenFile;

// A UTF-8 byte-order mark, as some editors write at a file's start; it is no part of the data.
inline constexpr std::array<char, 3> kByteOrderMark = {'\xEF', '\xBB', '\xBF'};

class DataFileReader {
 public:
  static constexpr std::size_t kDefaultChunk = std::size_t{64} * 1024;
  // A field longer than any number text: only its start is converted and the rest is passed
  // over unkept, so a file without separators cannot grow the field without bound.
  static constexpr std::size_t kFieldLimit = 4096;

  explicit DataFileReader(std::size_t chunkSize = kDefaultChunk);

  // Starts at the first byte of `file`, which stays the caller's and open until stop.
  void start(OpenFile& file, FailPlace where);
  // Back to reading nothing: every read then takes the general way.
  void stop();
  // The next field when it is a plain one lying whole in the buffer: the caller's fast way.
  // False, with nothing consumed, for any other.
  bool nextPlainInBuffer(FieldNumber& number);
  // The same for the next fields in turn, into `values` from its start, up to the first that
  // is no plain field lying whole in the buffer; how many were taken.
  std::size_t nextPlainFields(std::span<std::int16_t> values);
  // The next field, any field, converted; raises 62 when no field is left, 57 when the file
  // cannot be read.
  FieldNumber next(FailPlace where);
  // Runs before every refill of the buffer; it may throw, which ends the read there.
  void setRefillCheck(std::function<void()> check) { refillCheck_ = std::move(check); }

 private:
  static bool takePlain(const char*& at, std::int16_t& value);
  bool refill(FailPlace where);
  int peek(FailPlace where);
  int skipBlanks(FailPlace where);
  FieldNumber collectField(FailPlace where);
  void skipHole();

  OpenFile* file_ = nullptr;
  std::int64_t readOffset_ = 0;  // where the next refill reads from
  bool endOfFile_ = true;
  std::size_t chunkSize_;
  // The bytes read, always followed by one byte 26: scans stop at the buffer's end without a
  // bound check, and tell it from a real end mark by its position.
  std::vector<char> buffer_;
  const char* next_;   // the first byte not yet consumed
  const char* end_;    // where the bytes read end
  std::string field_;  // a field that runs past the buffer's end, reused from field to field
  std::function<void()> refillCheck_;
};

// The common field in one pass over its bytes: blanks, an optional '-' and one to four digits,
// then a comma, a CR LF or an LF, all before the buffer's end. Anything else is left for the
// general way, which reads the field from its start with the one conversion; nothing is
// consumed then. The two agree on every field this takes (the data-file tests and the fuzzer
// compare them).
inline bool DataFileReader::takePlain(const char*& at, std::int16_t& value) {
  const char* p = at;
  while (*p == ' ') ++p;
  const bool negative = *p == '-';
  if (negative) ++p;
  const char* const digits = p;
  unsigned magnitude = 0;  // wraps harmlessly in a long run of digits, which is refused below
  for (unsigned digit = 0; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
    magnitude = magnitude * 10 + digit;
  }
  const auto digitCount = p - digits;
  if (digitCount == 0 || digitCount > 4) return false;
  // The byte 26 after the buffer's last byte is neither, so the end is never passed.
  if (*p == ',' || *p == '\n') {
    ++p;
  } else if (*p == '\r' && p[1] == '\n') {
    p += 2;
  } else {
    return false;
  }
  const auto number = static_cast<std::int16_t>(magnitude);
  value = negative ? static_cast<std::int16_t>(-number) : number;
  at = p;
  return true;
}

inline bool DataFileReader::nextPlainInBuffer(FieldNumber& number) {
  std::int16_t value = 0;
  if (!takePlain(next_, value)) return false;
  number = {false, value};
  return true;
}

// The read position stays in a register from field to field.
inline std::size_t DataFileReader::nextPlainFields(std::span<std::int16_t> values) {
  const char* p = next_;
  std::size_t count = 0;
  while (count < values.size() && takePlain(p, values[count])) ++count;
  next_ = p;
  return count;
}

}  // namespace console
