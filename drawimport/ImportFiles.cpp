#include "ImportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace drawimport {
namespace {

#ifdef _WIN32
int openForReading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY); }
int openNew(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long readSome(int fd, char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(size));
}
long long writeSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size));
}
int flushToDisk(int fd) { return _commit(fd); }
int closeFile(int fd) { return _close(fd); }
void removeFile(const char* path) { _unlink(path); }
#else
int openForReading(const char* path) { return open(path, O_RDONLY | O_CLOEXEC); }
int openNew(const char* path) { return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
long long readSome(int fd, char* buffer, std::size_t size) { return read(fd, buffer, size); }
long long writeSome(int fd, const char* data, std::size_t size) { return write(fd, data, size); }
int flushToDisk(int fd) { return fsync(fd); }
int closeFile(int fd) { return close(fd); }
void removeFile(const char* path) { unlink(path); }
#endif

// The temporary file's name, kept where a signal handler can reach it without allocating.
std::array<char, 4096> temporaryName{};
volatile std::sig_atomic_t temporaryInUse = 0;

extern "C" void removeTemporaryAndDie(int signalNumber) {
  if (temporaryInUse != 0) removeFile(temporaryName.data());
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

std::string systemReason() { return std::strerror(errno); }

// The folder part of the path, with its last slash: empty for a name in the working folder.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Gives the written temporary file the final name.
std::optional<std::string> moveIntoPlace(const char* temporary, const std::string& path,
                                         bool replace) {
#ifdef _WIN32
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExA(temporary, path.c_str(), flags) != 0) return std::nullopt;
  if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS) {
    return std::string("the file exists");
  }
  return std::string("the file cannot take its name (Windows error ") +
         std::to_string(GetLastError()) + ")";
#else
  if (!replace) {
    // A hard link fails where the name is taken, with no moment in which it could be lost.
    if (link(temporary, path.c_str()) == 0) {
      unlink(temporary);
      return std::nullopt;
    }
    if (errno == EEXIST) return std::string("the file exists");
    // A file system without hard links: the name checked, then taken.
    if (fileExists(path)) return std::string("the file exists");
  }
  if (rename(temporary, path.c_str()) != 0) return systemReason();
  return std::nullopt;
#endif
}

#ifndef _WIN32
// The new name itself made durable; a folder that cannot be opened or synced is no failure of
// the data, which are already on the disk.
void syncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
#endif

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string& text) {
  const int fd = openForReading(path.c_str());
  if (fd < 0) return systemReason();
  // Read straight into the text, sized by the file's length; a file that grows meanwhile
  // is read to its end all the same.
  struct stat status {};
  text.assign(fstat(fd, &status) == 0 && status.st_size > 0
                  ? static_cast<std::size_t>(status.st_size)
                  : std::size_t{0},
              '\0');
  std::size_t filled = 0;
  std::array<char, 65536> more{};
  while (true) {
    char* const into = filled < text.size() ? text.data() + filled : more.data();
    const std::size_t room = filled < text.size() ? text.size() - filled : more.size();
    const long long got = readSome(fd, into, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::string reason = systemReason();
      closeFile(fd);
      return reason;
    }
    if (got == 0) break;
    if (into == more.data()) text.append(more.data(), static_cast<std::size_t>(got));
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  closeFile(fd);
  return std::nullopt;
}

bool fileExists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

std::optional<std::string> writeFileWhole(const std::string& path, std::string_view data,
                                          bool replace) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (!replace) return std::string("the file exists");
    // Only a file is replaced: not a folder, a device or a pipe that the name stands for.
    if ((status.st_mode & S_IFMT) != S_IFREG) return std::string("it is no regular file");
  }
  // A name of its own beside OUTPUT: the rename stays within one file system.
  const std::string base = path.substr(path.find_last_of("/\\") + 1);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folderOf(path) + "." + base + ".partial" + std::to_string(attempt);
    if (temporary.size() >= temporaryName.size()) return std::string("the name is too long");
    fd = openNew(temporary.c_str());
    if (fd < 0 && errno != EEXIST) return systemReason();
  }
  if (fd < 0) return systemReason();
  std::memcpy(temporaryName.data(), temporary.c_str(), temporary.size() + 1);
  temporaryInUse = 1;

  std::optional<std::string> failure;
  std::size_t written = 0;
  while (written < data.size() && !failure) {
    const long long put = writeSome(fd, data.data() + written, data.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failure = put == 0 ? std::string("the disk took no more") : systemReason();
    } else {
      written += static_cast<std::size_t>(put);
    }
  }
  if (!failure && flushToDisk(fd) != 0) failure = systemReason();
  if (closeFile(fd) != 0 && !failure) failure = systemReason();
  if (!failure) failure = moveIntoPlace(temporary.c_str(), path, replace);
  if (failure) removeFile(temporary.c_str());
#ifndef _WIN32
  if (!failure) syncFolder(folderOf(path));
#endif
  temporaryInUse = 0;
  return failure;
}

void removeTemporaryFileOnSignals() {
  for (const int signalNumber : {SIGINT, SIGTERM
#ifndef _WIN32
                                 ,
                                 SIGHUP
#endif
       }) {
    std::signal(signalNumber, removeTemporaryAndDie);
  }
#ifndef _WIN32
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace drawimport
