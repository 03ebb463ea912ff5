#pragma once
// The handful of POSIX file calls the data layer makes, for the Windows build, until the data
// files go through a file-system seam of their own: flags Windows has no use for are zero,
// flock is LockFileEx over the whole file and pread a seek and read put back. Every open is
// binary, so that nothing turns LF into CR LF or stops at byte 26.
// Forced into the data layer's sources by console/CMakeLists.txt; nothing includes it.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <windows.h>

#include <cerrno>
#include <cstddef>

#undef O_RDONLY
#define O_RDONLY (_O_RDONLY | _O_BINARY)
#undef O_RDWR
#define O_RDWR (_O_RDWR | _O_BINARY)
#define O_CLOEXEC 0
#define O_NOCTTY 0
#define O_NONBLOCK 0
#define F_GETFL 3
#define F_SETFL 4
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define EDQUOT 122
#define SEEK_DATA 3
#define NAME_MAX 255

inline int fcntl(int fd, int command, int value = 0) {
  (void)fd;
  (void)command;
  (void)value;
  return 0;
}

inline int flock(int fd, int operation) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD flags = (operation & LOCK_EX) != 0 ? LOCKFILE_EXCLUSIVE_LOCK : 0;
  if ((operation & LOCK_NB) != 0) flags |= LOCKFILE_FAIL_IMMEDIATELY;
  OVERLAPPED whole{};
  if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole) != 0) return 0;
  errno = EWOULDBLOCK;
  return -1;
}

inline ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) {
  const __int64 saved = _lseeki64(fd, 0, SEEK_CUR);
  if (saved < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return -1;
  const int got = _read(fd, buffer, static_cast<unsigned>(size));
  _lseeki64(fd, saved, SEEK_SET);
  return got;
}
