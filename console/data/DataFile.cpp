// The data file: opened by name, read field by field through a buffer, or appended line by
// line with each line in the file before writeNumbers returns. The file system's refusals
// come as their error numbers (console/data/FileSystem.h has the table); before it is asked,
// a name must pass the name rules of checkFileName and the DataFile must not be open (55).
// Reading or writing a closed DataFile gives 52, in the other mode 54.
//
// Appending: every line goes to the file's end of that moment, after any lines another program
// has added meanwhile.

#include "console/data/DataFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "console/data/DataFileName.h"

namespace console {

namespace {

// Only the end of the file is searched for the end-of-data mark.
constexpr std::int64_t kMarkSearchLength = 128;
constexpr char kEndOfData = 26;

[[noreturn]] void fail(ErrorCode code, FailPlace where) { throw FileError{{code, where}}; }

void checkName(const std::string& name, bool alreadyOpen, FileSystem::NameLimits limits,
               FailPlace where) {
  // The open file stays as it is: only the new open is refused.
  if (alreadyOpen) fail(ErrorCode::FileAlreadyOpen, where);
  if (const auto refusal = checkFileName(name, limits)) fail(*refusal, where);
}

// Where appended lines start: at the first byte 26 in the file's last 128 bytes, else at its
// end; and whether what stays before that ends with a line end.
struct AppendStart {
  std::optional<std::int64_t> markAt;
  bool endsWithLineEnd = true;
};

AppendStart findAppendStart(OpenFile& file) {
  const std::int64_t size = file.size();
  const std::int64_t searchStart = size - std::min(size, kMarkSearchLength);
  // One byte more than the search, for the byte before a mark at its first place.
  const std::int64_t tailStart = std::max<std::int64_t>(searchStart - 1, 0);
  std::array<char, kMarkSearchLength + 1> tail{};
  std::int64_t tailLength = 0;
  while (tailStart + tailLength < size) {
    const std::size_t got = file.readAt(
        tailStart + tailLength,
        std::span(tail).subspan(static_cast<std::size_t>(tailLength),
                                static_cast<std::size_t>(size - tailStart - tailLength)));
    if (got == 0) break;
    tailLength += static_cast<std::int64_t>(got);
  }
  const auto tailEnd = tail.begin() + tailLength;
  const auto mark = std::find(tail.begin() + (searchStart - tailStart), tailEnd, kEndOfData);
  AppendStart start;
  if (mark != tailEnd) start.markAt = tailStart + (mark - tail.begin());
  const auto contentLength = tailStart + (mark - tail.begin());
  const bool onlyByteOrderMark =
      tailStart == 0 && contentLength == static_cast<std::int64_t>(kByteOrderMark.size()) &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), tail.begin());
  if (mark != tail.begin() && !onlyByteOrderMark) {
    const char last = *(mark - 1);
    start.endsWithLineEnd = last == '\r' || last == '\n';
  }
  return start;
}

}  // namespace

// Without a word: the way out that destroys an open file is already an ending of its own.
DataFile::~DataFile() {
  if (isOpen()) reader_.stop();
}

void DataFile::openForReading(const std::string& name, FailPlace where) {
  checkName(name, isOpen(), files_.nameLimits(), where);
  auto file = askFileSystem(where, [&] { return files_.openForReading(fileSystemName(name)); });
  reader_.start(*file, where);
  file_ = std::move(file);
  appending_ = false;
}

void DataFile::openForAppend(const std::string& name, FailPlace where) {
  checkName(name, isOpen(), files_.nameLimits(), where);
  file_ = askFileSystem(where, [&] { return files_.openForAppend(fileSystemName(name)); });
  appending_ = true;
  firstLineDue_ = true;
}

std::int16_t DataFile::readAnyField(FailPlace where) {
  if (!isOpen()) fail(ErrorCode::BadFileNameOrNumber, where);
  if (appending_) fail(ErrorCode::BadFileMode, where);
  const FieldNumber number = reader_.next(where);
  if (number.overflow) fail(ErrorCode::Overflow, where);
  return number.value;
}

// The end-of-data mark goes, with any bytes hidden behind it, so that they never reappear as
// drawings; a last line without a line end gets one, so the first new line is not joined to
// it. Nothing else before the new lines changes. The file's end is looked at only now, so that
// lines another program appended since the open are kept.
void DataFile::prepareFirstLine(FailPlace where) {
  const AppendStart start = askFileSystem(where, [this] { return findAppendStart(*file_); });
  if (start.markAt) {
    askFileSystem(where, [&] { file_->cutBack(*start.markAt); });
  }
  if (!start.endsWithLineEnd) line_.append("\r\n");
}

void DataFile::writeNumbers(std::span<const std::int16_t> values, FailPlace where) {
  if (!isOpen()) fail(ErrorCode::BadFileNameOrNumber, where);
  if (!appending_) fail(ErrorCode::BadFileMode, where);
  line_.clear();
  if (firstLineDue_) prepareFirstLine(where);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line_.push_back(',');
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), values[i]).ptr;
    line_.append(digits.data(), end);
  }
  line_.append("\r\n");
  // The whole line in one append: once it returns, no ending of the process can lose the line,
  // and a refused one leaves no part of it, so the file always ends after a whole line.
  askFileSystem(where, [this] { file_->append(line_); });
  firstLineDue_ = false;
}

// Every line is already in the file, so there is nothing to write out; the lock goes with the
// file. Closed even when the file system refuses, so a second close finds nothing open.
void DataFile::close(FailPlace where) {
  if (!isOpen()) return;
  reader_.stop();
  const std::unique_ptr<OpenFile> file = std::move(file_);
  appending_ = false;
  firstLineDue_ = false;
  askFileSystem(where, [&file] { file->close(); });
}

}  // namespace console
