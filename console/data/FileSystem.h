#pragma once
// The file-system seam of the data files: all that DataFile asks of the operating system, so
// that the data layer itself calls none. A platform implements it (console/posix/
// PosixFileSystem); tests may give a file in memory.
//
// Names come in UTF-8, relative to the working directory or absolute, with '/' between their
// parts. Every refusal is thrown as a FileRefusal with the suite's error number, mapped as
// follows (the platform's own error values never reach the core):
//
//   refusal                                             reading   appending
//   no such file, the file's directory exists              53         -
//   a directory of the path missing, or not a directory    76        76
//   a name too long for the file system                    64        64
//   access refused (modes, read-only file system)          75        75
//   a directory, device, FIFO or socket, not a file        75        75
//   a lock held by another opener, a file in use           70        70
//   too many files open                                    67        67
//   disk full, quota exceeded, file too large              61        61
//   an input/output error                                  57        57
//   anything else                                          53        75
//
// Reading an open file: 57 for any refusal (for a file open for appending, 57 for an
// input/output error and 75 for any other). Appending, cutting back and asking the size: 61
// for a full disk, a quota or a file too large, 57 for an input/output error, 75 for any other.
//
// Locks: a file open for reading is shared with other readers, a file open for appending is
// the appender's alone; both are taken without waiting (70 when another opener holds one).
// A file system without locks is used unlocked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/base/ErrorCode.h"

namespace console {

// How the file system refused an operation: the suite's number for the refusal.
struct FileRefusal {
  ErrorCode code{};
};

// An open regular file; closing it (its lock with it) is destroying the object.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  virtual ~OpenFile() = default;

  // Up to `into.size()` bytes from byte `offset` on; how many were read, 0 only at the end.
  virtual std::size_t readAt(std::int64_t offset, std::span<char> into) = 0;
  // Where data resumes when a hole of a sparse file starts at `offset`: the offset after the
  // hole, none when the hole runs to the end of the file. Never refused: a file system that
  // cannot tell gives `offset` back, and its holes are read as the zero bytes they hold.
  virtual std::optional<std::int64_t> dataAfterHole(std::int64_t offset) = 0;
  // The file's length now, lines other programs appended since the open included.
  virtual std::int64_t size() = 0;

  // All of `bytes` at the file's end of this moment, after whatever others appended; in the
  // file once this returns. When refused, none of them stays: a part taken is cut off again.
  virtual void append(std::span<const char> bytes) = 0;
  // The file cut back to its first `length` bytes.
  virtual void cutBack(std::int64_t length) = 0;
  // Whether the name it was opened by still leads to this very file: false once another file
  // has been renamed over it or it has been removed.
  virtual bool stillNamed() = 0;
  // Closes the file, its lock with it. A file system may only now find that appended bytes
  // cannot be kept (a network file system's full disk): refused then, as an append is.
  // Destroying an open file closes it without a word.
  virtual void close() = 0;
};

class FileSystem {
 public:
  // The longest name the file system takes, in bytes: one part of a path, and a whole path.
  // And the characters that separate a path's parts ("\\" as well as "/" on Windows).
  struct NameLimits {
    std::size_t part = 0;
    std::size_t path = 0;
    std::string_view separators = "/";
  };

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  [[nodiscard]] virtual NameLimits nameLimits() const = 0;
  // An existing regular file, read from its first byte.
  virtual std::unique_ptr<OpenFile> openForReading(const std::string& name) = 0;
  // A regular file appended to, created empty when there is none. A link is followed to an
  // existing file but never to create one: a link to nowhere is refused with 76 and nothing is
  // created. A file that is also one of the process's standard streams (a link to its output,
  // say) is refused with 75, as a device is: the lines would be lost among the other bytes.
  virtual std::unique_ptr<OpenFile> openForAppend(const std::string& name) = 0;
};

}  // namespace console
