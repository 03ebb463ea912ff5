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
// Locks: a reader takes a shared flock, an appender an exclusive one, both without waiting, so
// two of the suite's programs never read a file while another appends to it (70 instead).
// File systems without flock are used unlocked.

#include "console/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <utility>

#include "console/Cp437.h"
#include "console/DataFileName.h"
#include "console/NumberText.h"

namespace console {

namespace {

constexpr std::size_t kReadChunk = std::size_t{64} * 1024;
// A field longer than any number text: only its start is converted and the rest is passed
// over unkept, so a file without separators cannot grow the field without bound.
constexpr std::size_t kFieldLimit = 4096;
// Only the end of the file is searched for the end-of-data mark.
constexpr std::int64_t kMarkSearchLength = 128;
constexpr char kEndOfData = 26;

enum class OpenMode { Reading, Appending };

bool isFieldEnd(char c) { return c == ',' || c == ' ' || c == '\r' || c == kEndOfData; }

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
      return ErrorCode::DiskFull;
    case EIO:
      return ErrorCode::DeviceIoError;
    default:
      return mode == OpenMode::Reading ? ErrorCode::FileNotFound : ErrorCode::PathFileAccessError;
  }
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
  const int flags = mode == OpenMode::Reading ? O_RDONLY : O_RDWR | O_CREAT;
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
// end. Bytes after that mark are cut off, so data once hidden behind it never reappears as
// drawings; nothing before the mark changes.
std::int64_t findAppendStart(int fd, FailPlace where) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(writeErrorCode(errno), where);
  const std::int64_t size = status.st_size;
  const std::int64_t tailStart = size - std::min(size, kMarkSearchLength);
  std::array<char, kMarkSearchLength> tail{};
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
  const auto mark = std::find(tail.begin(), tailEnd, kEndOfData);
  if (mark == tailEnd) return tailStart + tailLength;
  const std::int64_t markAt = tailStart + (mark - tail.begin());
  if (markAt + 1 < tailStart + tailLength && ::ftruncate(fd, markAt) != 0) {
    fail(writeErrorCode(errno), where);
  }
  return markAt;
}

}  // namespace

DataFile::~DataFile() { close(); }

void DataFile::openForReading(const std::string& name, FailPlace where) {
  checkName(name, isOpen(), where);
  buffer_.resize(kReadChunk);
  fd_ = openRegularFile(fileSystemName(name), OpenMode::Reading, where);
  appending_ = false;
  endOfData_ = false;
  bufferPos_ = 0;
  bufferEnd_ = 0;
}

void DataFile::openForAppend(const std::string& name, FailPlace where) {
  checkName(name, isOpen(), where);
  // A file size limit must end a write with EFBIG (61), not end the program with SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  DescriptorGuard guard(openRegularFile(fileSystemName(name), OpenMode::Appending, where));
  const std::int64_t start = findAppendStart(guard.get(), where);
  if (::lseek(guard.get(), start, SEEK_SET) < 0) fail(writeErrorCode(errno), where);
  fd_ = guard.release();
  appending_ = true;
  writeEnd_ = start;
}

bool DataFile::fillBuffer(FailPlace where) {
  ssize_t got = -1;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail(ErrorCode::DeviceIoError, where);
  bufferPos_ = 0;
  bufferEnd_ = static_cast<std::size_t>(got);
  return got > 0;
}

int DataFile::peekByte(FailPlace where) {
  if (bufferPos_ < bufferEnd_ && buffer_[bufferPos_] != static_cast<std::uint8_t>(kEndOfData)) {
    return buffer_[bufferPos_];
  }
  return peekAtBufferEnd(where);
}

// A byte 26 stays where it is, so the end of the data is found again on every later read.
int DataFile::peekAtBufferEnd(FailPlace where) {
  if (endOfData_) return -1;
  if (bufferPos_ == bufferEnd_ && !fillBuffer(where)) {
    endOfData_ = true;
    return -1;
  }
  if (buffer_[bufferPos_] == static_cast<std::uint8_t>(kEndOfData)) {
    endOfData_ = true;
    return -1;
  }
  return buffer_[bufferPos_];
}

// A comma; a CR with the LF after it; blanks with a comma or a CR LF after them.
void DataFile::consumeSeparator(FailPlace where) {
  int byte = peekByte(where);
  if (byte == ' ') {
    do {
      ++bufferPos_;
      byte = peekByte(where);
    } while (byte == ' ');
  }
  if (byte == ',') {
    ++bufferPos_;
  } else if (byte == '\r') {
    ++bufferPos_;
    if (peekByte(where) == '\n') ++bufferPos_;
  }
}

std::int16_t DataFile::readInteger(FailPlace where) {
  if (!isOpen()) fail(ErrorCode::BadFileNameOrNumber, where);
  if (appending_) fail(ErrorCode::BadFileMode, where);
  FieldNumber number;
  if (!readFieldInBuffer(number)) {
    int byte = peekByte(where);
    while (byte == ' ') {
      ++bufferPos_;
      byte = peekByte(where);
    }
    if (byte < 0) fail(ErrorCode::InputPastEnd, where);
    // Converted before the separator is consumed: that may refill the buffer the field is in.
    number = parseFieldInteger(collectField(where));
    consumeSeparator(where);
  }
  if (number.overflow) fail(ErrorCode::Overflow, where);
  return number.value;
}

// The common case in one pass: blanks, field and separator all lie before the buffer's end.
// Nothing is consumed when they do not, and the byte-by-byte way takes over.
bool DataFile::readFieldInBuffer(FieldNumber& number) {
  const auto* base = reinterpret_cast<const char*>(buffer_.data());
  const char* const end = base + bufferEnd_;
  const char* p = base + bufferPos_;
  while (p != end && *p == ' ') ++p;
  if (p == end || *p == kEndOfData) return false;
  const char* const fieldStart = p;
  p = std::find_if(p, end, isFieldEnd);
  const char* const fieldStop = p;
  while (p != end && *p == ' ') ++p;
  if (p == end) return false;
  if (*p == ',') {
    ++p;
  } else if (*p == '\r') {
    if (p + 1 == end) return false;
    p += p[1] == '\n' ? 2 : 1;
  }
  number = parseFieldInteger(
      {fieldStart, std::min(static_cast<std::size_t>(fieldStop - fieldStart), kFieldLimit)});
  bufferPos_ = static_cast<std::size_t>(p - base);
  return true;
}

// The field up to a comma, blank, CR or the end of the data. A field that lies whole in the
// buffer is read where it lies; only one that runs past the buffer's end is copied.
std::string_view DataFile::collectField(FailPlace where) {
  const auto* begin = reinterpret_cast<const char*>(buffer_.data()) + bufferPos_;
  const auto* end = reinterpret_cast<const char*>(buffer_.data()) + bufferEnd_;
  const auto* stop = std::find_if(begin, end, isFieldEnd);
  bufferPos_ += static_cast<std::size_t>(stop - begin);
  if (stop != end) return {begin, std::min(static_cast<std::size_t>(stop - begin), kFieldLimit)};
  field_.assign(begin, std::min(static_cast<std::size_t>(stop - begin), kFieldLimit));
  for (int byte = peekByte(where); byte >= 0 && !isFieldEnd(static_cast<char>(byte));
       byte = peekByte(where)) {
    if (field_.size() < kFieldLimit) field_.push_back(static_cast<char>(byte));
    ++bufferPos_;
  }
  return field_;
}

// Cuts a part line off again, so the file always ends after a whole line.
void DataFile::failWrite(int error, bool partLineWritten, FailPlace where) {
  if (partLineWritten && ::ftruncate(fd_, writeEnd_) == 0) ::lseek(fd_, writeEnd_, SEEK_SET);
  fail(writeErrorCode(error), where);
}

void DataFile::writeNumbers(std::span<const std::int16_t> values, FailPlace where) {
  if (!isOpen()) fail(ErrorCode::BadFileNameOrNumber, where);
  if (!appending_) fail(ErrorCode::BadFileMode, where);
  line_.clear();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line_.push_back(',');
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), values[i]).ptr;
    line_.append(digits.data(), end);
  }
  line_.append("\r\n");
  // One write for the whole line: once it returns, no ending of the process can lose the line.
  std::size_t written = 0;
  while (written < line_.size()) {
    const ssize_t put = ::write(fd_, line_.data() + written, line_.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) failWrite(errno, written > 0, where);
    if (put == 0) failWrite(ENOSPC, written > 0, where);
    written += static_cast<std::size_t>(put);
  }
  writeEnd_ += static_cast<std::int64_t>(written);
}

// Every line is already in the file, so there is nothing to write out; the lock goes with the
// descriptor.
void DataFile::close() {
  if (!isOpen()) return;
  ::close(fd_);
  fd_ = -1;
  appending_ = false;
  endOfData_ = false;
  bufferPos_ = 0;
  bufferEnd_ = 0;
}

}  // namespace console
