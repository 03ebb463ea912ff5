// The general way of reading a field: any field, wherever it lies against the buffer's end,
// refilling the buffer as it goes. The plain field has a faster way in the header.

#include "console/data/DataFileReader.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/data/FileError.h"

namespace console {
namespace {

constexpr char kEndOfData = 26;
constexpr std::uint8_t kBlank = 1;
constexpr std::uint8_t kFieldEnd = 2;
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : {' ', '\t'}) classes[static_cast<unsigned char>(c)] = kBlank | kFieldEnd;
  for (const char c : {',', '\r', '\n', kEndOfData}) {
    classes[static_cast<unsigned char>(c)] = kFieldEnd;
  }
  return classes;
}();

bool isBlank(char c) { return (kByteClasses[static_cast<unsigned char>(c)] & kBlank) != 0; }
bool endsField(char c) { return (kByteClasses[static_cast<unsigned char>(c)] & kFieldEnd) != 0; }

// Where a reader with nothing read points: the end of the data.
constexpr char kNothingRead[] = {kEndOfData};

[[noreturn]] void fail(ErrorCode code, FailPlace where) { throw FileError{{code, where}}; }

// Past the field limit nothing more of the field is kept, so its end is sought with the
// library's block search for each byte that can end it, not byte by byte.
const char* findFieldEnd(const char* begin, const char* end) {
  const char* stop = end;
  for (const char c : {',', ' ', '\t', '\r', '\n', kEndOfData}) {
    if (const void* hit = std::memchr(begin, c, static_cast<std::size_t>(stop - begin))) {
      stop = static_cast<const char*>(hit);
    }
  }
  return stop;
}

}  // namespace

DataFileReader::DataFileReader(std::size_t chunkSize)
    : chunkSize_(std::max<std::size_t>(chunkSize, 1)), next_(kNothingRead), end_(kNothingRead) {}

void DataFileReader::start(int fd, FailPlace where) {
  fd_ = fd;
  buffer_.resize(chunkSize_ + 1);
  next_ = end_ = kNothingRead;
  endOfFile_ = false;
  std::array<char, kByteOrderMark.size()> head{};
  ssize_t got = -1;
  do {
    got = ::pread(fd_, head.data(), head.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail(ErrorCode::DeviceIoError, where);
  if (got == static_cast<ssize_t>(head.size()) && head == kByteOrderMark &&
      ::lseek(fd_, static_cast<off_t>(head.size()), SEEK_SET) < 0) {
    fail(ErrorCode::DeviceIoError, where);
  }
}

void DataFileReader::stop() {
  fd_ = -1;
  next_ = end_ = kNothingRead;
  endOfFile_ = true;
}

FieldNumber DataFileReader::next(FailPlace where) {
  if (skipBlanks(where) < 0) fail(ErrorCode::InputPastEnd, where);
  // Converted before the separator is read: that may refill the buffer the field is in.
  const FieldNumber number = collectField(where);
  const int separator = skipBlanks(where);
  if (separator == ',' || separator == '\n') {
    ++next_;
  } else if (separator == '\r') {
    ++next_;
    if (peek(where) == '\n') ++next_;
  }
  return number;
}

// The check runs first, so that a read that never finds the end of its field or its blanks
// can still be interrupted.
bool DataFileReader::refill(FailPlace where) {
  if (endOfFile_) return false;
  if (refillCheck_) refillCheck_();
  ssize_t got = -1;
  do {
    got = ::read(fd_, buffer_.data(), chunkSize_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail(ErrorCode::DeviceIoError, where);
  buffer_[static_cast<std::size_t>(got)] = kEndOfData;
  next_ = buffer_.data();
  end_ = next_ + got;
  endOfFile_ = got == 0;
  return !endOfFile_;
}

// The byte at the read position, -1 at the end of the data. A byte 26 is never consumed, so
// the end of the data is found again on every later read.
int DataFileReader::peek(FailPlace where) {
  if (next_ == end_ && !refill(where)) return -1;
  return *next_ == kEndOfData ? -1 : static_cast<unsigned char>(*next_);
}

// Skips blanks and tabs; the byte after them, as peek gives it.
int DataFileReader::skipBlanks(FailPlace where) {
  int c = peek(where);
  while (c == ' ' || c == '\t') {
    next_ = std::find_if_not(next_, end_, isBlank);
    c = peek(where);
  }
  return c;
}

// The field up to a separator or the end of the data, its first kFieldLimit bytes kept.
FieldNumber DataFileReader::collectField(FailPlace where) {
  field_.clear();
  for (int c = peek(where); c >= 0 && !endsField(static_cast<char>(c)); c = peek(where)) {
    const char* const stop = field_.size() < kFieldLimit ? std::find_if(next_, end_, endsField)
                                                         : findFieldEnd(next_, end_);
    field_.append(next_,
                  std::min(static_cast<std::size_t>(stop - next_), kFieldLimit - field_.size()));
    next_ = stop;
    if (next_ == end_ && field_.size() == kFieldLimit) skipHole();
  }
  return parseFieldInteger(field_);
}

// A hole of a sparse file reads as zero bytes, none of which can end a field, so a field past
// its limit goes on unseen to the hole's end: the search for its end resumes at the next data,
// or finds the end of the file when none follows. A file system that knows no holes has none.
void DataFileReader::skipHole() {
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return;
  if (::lseek(fd_, at, SEEK_DATA) < 0 && errno == ENXIO) endOfFile_ = true;
}

}  // namespace console
