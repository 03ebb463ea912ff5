// The general way of reading a field: any field, wherever it lies against the buffer's end,
// refilling the buffer as it goes. The plain field has a faster way in the header.

#include "console/data/DataFileReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "console/data/FileError.h"
#include "console/data/FileSystem.h"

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

// Any refusal of a read is 57.
std::size_t readAt(OpenFile& file, std::int64_t offset, std::span<char> into, FailPlace where) {
  try {
    return file.readAt(offset, into);
  } catch (const FileRefusal&) {
    fail(ErrorCode::DeviceIoError, where);
  }
}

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

void DataFileReader::start(OpenFile& file, FailPlace where) {
  std::array<char, kByteOrderMark.size()> head{};
  const std::size_t got = readAt(file, 0, head, where);
  file_ = &file;
  readOffset_ = got == head.size() && head == kByteOrderMark ? std::int64_t{head.size()} : 0;
  buffer_.resize(chunkSize_ + 1);
  next_ = end_ = kNothingRead;
  endOfFile_ = false;
}

void DataFileReader::stop() {
  file_ = nullptr;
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
  const std::size_t got = readAt(*file_, readOffset_, {buffer_.data(), chunkSize_}, where);
  readOffset_ += static_cast<std::int64_t>(got);
  buffer_[got] = kEndOfData;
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
// or finds the end of the file when none follows.
void DataFileReader::skipHole() {
  if (const auto dataAt = file_->dataAfterHole(readOffset_)) {
    readOffset_ = *dataAt;
  } else {
    endOfFile_ = true;
  }
}

}  // namespace console
