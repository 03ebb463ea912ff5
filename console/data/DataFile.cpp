// The data file: opened by name, read field by field through a buffer, or appended line by
// line with each line in the file before writeNumbers returns.
//
// How the file system's refusals become error numbers (after the name rules of checkFileName
// and the already-open check):
//
//   refusal                                   reading   appending
//   ENOENT, the file's directory exists         53         -
//   ENOENT, a directory of the path missing     76        76
//   ENOTDIR, ELOOP                              76        76
//   ENAMETOOLONG                                64        64
//   EACCES, EPERM, EROFS, EISDIR                75        75
//   a directory, device, FIFO or socket         75        75
//   ETXTBSY, a lock held by another opener      70        70
//   EMFILE, ENFILE                              67        67
//   ENOSPC, EDQUOT, EFBIG                       61        61
//   EIO                                         57        57
//   anything else                               53        75
//
// Writing: ENOSPC, EDQUOT and EFBIG give 61, EIO 57, anything else 75. Reading: EIO (or any
// other read refusal) gives 57. Reading or writing a closed DataFile gives 52, in the other
// mode 54.
//
// Appending: every line goes out in one write with O_APPEND, so it lands at the file's end of
// that moment, after any lines another program has added meanwhile.
//
// Locks: a reader takes a shared flock, an appender an exclusive one, both without waiting, so
// two of the suite's programs never read a file while another appends to it (70 instead).
// File systems without flock are used unlocked.

#include "console/data/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <utility>

#include "console/base/Cp437.h"
#include "console/data/DataFileName.h"

namespace console {

namespace {

// Only the end of the file is searched for the end-of-data mark.
constexpr std::int64_t kMarkSearchLength = 128;
constexpr char kEndOfData = 26;

enum class OpenMode { Reading, Appending };

[[noreturn]] void fail(ErrorCode code, FailPlace where) { throw FileError{{code, where}}; }

bool directoryOfPathExists(const std::string& name) {
  std::string path = name;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  struct stat status {};
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

ErrorCode writeErrorCode(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case EIO:
      return ErrorCode::DeviceIoError;
    default:
      return ErrorCode::PathFileAccessError;
  }
}

ErrorCode openErrorCode(int error, OpenMode mode, const std::string& name) {
  switch (error) {
    case ENOENT:
      return mode == OpenMode::Reading && directoryOfPathExists(name) ? ErrorCode::FileNotFound
                                                                      : ErrorCode::PathNotFound;
    case ENOTDIR:
    case ELOOP:
      return ErrorCode::PathNotFound;
    case ENAMETOOLONG:
      return ErrorCode::BadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ErrorCode::PathFileAccessError;
    case ETXTBSY:
    case EWOULDBLOCK:
      return ErrorCode::PermissionDenied;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
      return writeErrorCode(error);
    default:
      return mode == OpenMode::Reading ? ErrorCode::FileNotFound : ErrorCode::PathFileAccessError;
  }
}

// Closes the descriptor unless it was handed on.
class DescriptorGuard {
 public:
  explicit DescriptorGuard(int fd) : fd_(fd) {}
  ~DescriptorGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  DescriptorGuard(const DescriptorGuard&) = delete;
  DescriptorGuard& operator=(const DescriptorGuard&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void checkName(const std::string& name, bool alreadyOpen, FailPlace where) {
  // The open file stays as it is: only the new open is refused.
  if (alreadyOpen) fail(ErrorCode::FileAlreadyOpen, where);
  if (const auto refusal = checkFileName(name)) fail(*refusal, where);
}

// Names are typed as screen characters (CP437); the file system spells them in UTF-8.
std::string fileSystemName(const std::string& name) {
  std::string path;
  path.reserve(name.size());
  for (const char ch : name) {
    appendUtf8(path, cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  }
  return path;
}

// Opens a regular file; O_NONBLOCK keeps a FIFO's name from hanging the open.
int openRegularFile(const std::string& name, OpenMode mode, FailPlace where) {
  const int flags = mode == OpenMode::Reading ? O_RDONLY : O_RDWR | O_CREAT | O_APPEND;
  int fd = -1;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(openErrorCode(errno, mode, name), where);
  DescriptorGuard guard(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(openErrorCode(errno, mode, name), where);
  if (!S_ISREG(status.st_mode)) fail(ErrorCode::PathFileAccessError, where);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const int lock = mode == OpenMode::Reading ? LOCK_SH : LOCK_EX;
  int locked = -1;
  do {
    locked = ::flock(fd, lock | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) fail(ErrorCode::PermissionDenied, where);
  return guard.release();
}

// Where appended lines start: at the first byte 26 in the file's last 128 bytes, else at its
// end; and whether what stays before that ends with a line end.
struct AppendStart {
  std::optional<std::int64_t> markAt;
  bool endsWithLineEnd = true;
};

AppendStart findAppendStart(int fd, FailPlace where) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(writeErrorCode(errno), where);
  const std::int64_t size = status.st_size;
  const std::int64_t searchStart = size - std::min(size, kMarkSearchLength);
  // One byte more than the search, for the byte before a mark at its first place.
  const std::int64_t tailStart = std::max<std::int64_t>(searchStart - 1, 0);
  std::array<char, kMarkSearchLength + 1> tail{};
  std::int64_t tailLength = 0;
  while (tailStart + tailLength < size) {
    const ssize_t got =
        ::pread(fd, tail.data() + tailLength,
                static_cast<std::size_t>(size - tailStart - tailLength), tailStart + tailLength);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      fail(errno == EIO ? ErrorCode::DeviceIoError : ErrorCode::PathFileAccessError, where);
    if (got == 0) break;
    tailLength += got;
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

DataFile::~DataFile() { close(); }

void DataFile::openForReading(const std::string& name, FailPlace where) {
  checkName(name, isOpen(), where);
  DescriptorGuard guard(openRegularFile(fileSystemName(name), OpenMode::Reading, where));
  reader_.start(guard.get(), where);
  fd_ = guard.release();
  appending_ = false;
}

void DataFile::openForAppend(const std::string& name, FailPlace where) {
  checkName(name, isOpen(), where);
  fd_ = openRegularFile(fileSystemName(name), OpenMode::Appending, where);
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
  const AppendStart start = findAppendStart(fd_, where);
  if (start.markAt) {
    if (::ftruncate(fd_, *start.markAt) != 0) fail(writeErrorCode(errno), where);
  }
  if (!start.endsWithLineEnd) line_.append("\r\n");
}

// Cuts a part line off again, so the file always ends after a whole line.
void DataFile::failWrite(int error, std::optional<std::int64_t> lineStart, FailPlace where) {
  if (lineStart) ::ftruncate(fd_, *lineStart);
  fail(writeErrorCode(error), where);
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
  // One write for the whole line: once it returns, no ending of the process can lose the line.
  // Only a disk that takes part of it needs a second; the line's start is then known from
  // where the first left the file's end.
  std::size_t written = 0;
  std::optional<std::int64_t> lineStart;
  while (written < line_.size()) {
    const ssize_t put = ::write(fd_, line_.data() + written, line_.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) failWrite(put < 0 ? errno : ENOSPC, lineStart, where);
    if (written == 0 && static_cast<std::size_t>(put) < line_.size()) {
      lineStart = ::lseek(fd_, 0, SEEK_CUR) - put;
    }
    written += static_cast<std::size_t>(put);
  }
  firstLineDue_ = false;
}

// Every line is already in the file, so there is nothing to write out; the lock goes with the
// descriptor.
void DataFile::close() {
  if (!isOpen()) return;
  ::close(fd_);
  fd_ = -1;
  appending_ = false;
  reader_.stop();
  firstLineDue_ = false;
}

}  // namespace console
