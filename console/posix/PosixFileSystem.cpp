// How the system's refusals become the suite's error numbers (the table of
// console/data/FileSystem.h):
//
//   errno                                     reading   appending
//   ENOENT, the file's directory exists         53         -
//   ENOENT, a directory of the path missing     76        76
//   ENOTDIR, ELOOP                              76        76
//   ENAMETOOLONG                                64        64
//   EACCES, EPERM, EROFS, EISDIR                75        75
//   not S_ISREG after the open                  75        75
//   one of the standard streams' files           -        75
//   a link to nowhere (O_EXCL's EEXIST)           -        76
//   ETXTBSY, EAGAIN or EACCES from the lock     70        70
//   EMFILE, ENFILE                              67        67
//   ENOSPC, EDQUOT, EFBIG                       61        61
//   EIO                                         57        57
//   anything else                               53        75

#include "console/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace console::posix {
namespace {

enum class OpenMode { Reading, Appending };

[[noreturn]] void refuse(ErrorCode code) { throw FileRefusal{code}; }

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

class PosixOpenFile : public OpenFile {
 public:
  PosixOpenFile(int fd, OpenMode mode, std::string name)
      : fd_(fd), mode_(mode), name_(std::move(name)) {}
  PosixOpenFile(const PosixOpenFile&) = delete;
  PosixOpenFile& operator=(const PosixOpenFile&) = delete;
  ~PosixOpenFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::size_t readAt(std::int64_t offset, std::span<char> into) override {
    ssize_t got = -1;
    do {
      got = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      refuse(mode_ == OpenMode::Reading || errno == EIO ? ErrorCode::DeviceIoError
                                                        : ErrorCode::PathFileAccessError);
    }
    return static_cast<std::size_t>(got);
  }

  // A file system that knows no holes refuses SEEK_DATA (EINVAL): it has none.
  std::optional<std::int64_t> dataAfterHole(std::int64_t offset) override {
    const off_t dataAt = ::lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
    if (dataAt >= 0) return dataAt;
    if (errno == ENXIO) return std::nullopt;
    return offset;
  }

  std::int64_t size() override {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) refuse(writeErrorCode(errno));
    return status.st_size;
  }

  // One write for the whole line, so the line is whole in the file even if the process is
  // killed right after. Only a disk that takes part of it needs a second; the line's start is
  // then known from where the first left the file's end.
  void append(std::span<const char> bytes) override {
    std::size_t written = 0;
    std::optional<off_t> lineStart;
    while (written < bytes.size()) {
      const ssize_t put = ::write(fd_, bytes.data() + written, bytes.size() - written);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        const int error = put < 0 ? errno : ENOSPC;
        if (lineStart) (void)::ftruncate(fd_, *lineStart);
        refuse(writeErrorCode(error));
      }
      if (written == 0 && static_cast<std::size_t>(put) < bytes.size()) {
        lineStart = ::lseek(fd_, 0, SEEK_CUR) - put;
      }
      written += static_cast<std::size_t>(put);
    }
  }

  void cutBack(std::int64_t length) override {
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) refuse(writeErrorCode(errno));
  }

  bool stillNamed() override {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd_, &open) == 0 && ::stat(name_.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
  }

  // The descriptor is gone whatever close says (EINTR included), so it is never closed twice.
  void close() override {
    const int result = ::close(std::exchange(fd_, -1));
    if (result != 0 && errno != EINTR && mode_ != OpenMode::Reading) {
      refuse(writeErrorCode(errno));
    }
  }

 private:
  int fd_;
  OpenMode mode_;
  std::string name_;
};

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

// O_NONBLOCK keeps a FIFO's name from hanging the open.
int openDescriptor(const std::string& name, int flags) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A missing file is created with O_EXCL, which never follows a link: O_CREAT alone would
// create whatever file a link to nowhere names.
int openForAppending(const std::string& name) {
  constexpr int kFlags = O_RDWR | O_APPEND;
  int fd = openDescriptor(name, kFlags);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = openDescriptor(name, kFlags | O_CREAT | O_EXCL);
  if (fd >= 0 || errno != EEXIST) return fd;
  // The name is there after all: a file another program has just created, opened as it is,
  // or a link to nowhere.
  fd = openDescriptor(name, kFlags);
  if (fd < 0 && errno == ENOENT) refuse(ErrorCode::PathNotFound);
  return fd;
}

bool isStandardStream(const struct stat& file) {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status {};
    if (::fstat(stream, &status) == 0 && status.st_dev == file.st_dev &&
        status.st_ino == file.st_ino) {
      return true;
    }
  }
  return false;
}

std::unique_ptr<OpenFile> openRegularFile(const std::string& name, OpenMode mode) {
  const int fd =
      mode == OpenMode::Reading ? openDescriptor(name, O_RDONLY) : openForAppending(name);
  if (fd < 0) refuse(openErrorCode(errno, mode, name));
  DescriptorGuard guard(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) refuse(openErrorCode(errno, mode, name));
  if (!S_ISREG(status.st_mode)) refuse(ErrorCode::PathFileAccessError);
  if (mode == OpenMode::Appending && isStandardStream(status)) {
    refuse(ErrorCode::PathFileAccessError);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A record lock of the open file over all of it: the kind Wine takes for LockFileEx, so
  // that the Windows build under Wine and this one lock each other out as well.
  struct flock whole {};
  whole.l_type = mode == OpenMode::Reading ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;
  int locked = -1;
  do {
    locked = ::fcntl(fd, F_OFD_SETLK, &whole);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && (errno == EAGAIN || errno == EACCES)) refuse(ErrorCode::PermissionDenied);
  auto file = std::make_unique<PosixOpenFile>(guard.get(), mode, name);
  guard.release();
  return file;
}

}  // namespace

FileSystem::NameLimits PosixFileSystem::nameLimits() const {
  // A path's length limit counts its terminating NUL.
  return {NAME_MAX, PATH_MAX - 1};
}

std::unique_ptr<OpenFile> PosixFileSystem::openForReading(const std::string& name) {
  return openRegularFile(name, OpenMode::Reading);
}

std::unique_ptr<OpenFile> PosixFileSystem::openForAppend(const std::string& name) {
  return openRegularFile(name, OpenMode::Appending);
}

}  // namespace console::posix
