// How the system's refusals become the suite's error numbers (the table of
// console/data/FileSystem.h):
//
//   GetLastError                                        reading   appending
//   FILE_NOT_FOUND, the file's folder exists               53         -
//   FILE_NOT_FOUND otherwise, PATH_NOT_FOUND,
//     DIRECTORY (a folder of the path is a file)           76        76
//   INVALID_NAME, FILENAME_EXCED_RANGE, BAD_PATHNAME       64        64
//   ACCESS_DENIED (a folder, a read-only file), WRITE_PROTECT
//     and no disk file after the open (a device, a pipe)   75        75
//   one of the standard streams' files                      -        75
//   SHARING_VIOLATION, LOCK_VIOLATION (LockFileEx)         70        70
//   TOO_MANY_OPEN_FILES                                    67        67
//   DISK_FULL, HANDLE_DISK_FULL                            61        61
//   CRC, IO_DEVICE, READ_FAULT, WRITE_FAULT, GEN_FAILURE   57        57
//   anything else                                          53        75

#include "console/windows/WindowsFileSystem.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace console::windows {
namespace {

enum class OpenMode { Reading, Appending };

// MAX_PATH counts the terminating NUL.
constexpr std::size_t kPathLimit = MAX_PATH - 1;
constexpr std::size_t kPartLimit = 255;

[[noreturn]] void refuse(ErrorCode code) { throw FileRefusal{code}; }

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool folderOfPathExists(const std::string& name) {
  std::string path = name;
  while (path.size() > 1 && isSeparator(path.back())) path.pop_back();
  const std::size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? path.substr(0, 1)
                                                        : path.substr(0, slash);
  const DWORD attributes = GetFileAttributesW(wide(folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ErrorCode writeErrorCode(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ErrorCode::DiskFull;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return ErrorCode::DeviceIoError;
    default:
      return ErrorCode::PathFileAccessError;
  }
}

ErrorCode openErrorCode(DWORD error, OpenMode mode, const std::string& name) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return mode == OpenMode::Reading && folderOfPathExists(name) ? ErrorCode::FileNotFound
                                                                   : ErrorCode::PathNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return ErrorCode::PathNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
      return ErrorCode::BadFileName;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return ErrorCode::PathFileAccessError;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return ErrorCode::PermissionDenied;
    case ERROR_TOO_MANY_OPEN_FILES:
      return ErrorCode::TooManyFiles;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return writeErrorCode(error);
    default:
      return mode == OpenMode::Reading ? ErrorCode::FileNotFound : ErrorCode::PathFileAccessError;
  }
}

// The volume and index that tell one file from every other.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identity(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) == 0) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// A file that is also one of the process's standard streams (output redirected to it, say).
bool isStandardStream(const FileIdentity& file) {
  for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        GetFileType(handle) != FILE_TYPE_DISK) {
      continue;
    }
    if (identity(handle) == file) return true;
  }
  return false;
}

class WindowsOpenFile : public OpenFile {
 public:
  WindowsOpenFile(HANDLE file, OpenMode mode, std::string name)
      : file_(file), mode_(mode), name_(std::move(name)) {}
  WindowsOpenFile(const WindowsOpenFile&) = delete;
  WindowsOpenFile& operator=(const WindowsOpenFile&) = delete;
  ~WindowsOpenFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);  // the lock goes with the handle
  }

  std::size_t readAt(std::int64_t offset, std::span<char> into) override {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1U << 30));
    if (ReadFile(file_, into.data(), size, &got, &at) == 0) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) return 0;
      refuse(mode_ == OpenMode::Reading ? ErrorCode::DeviceIoError : writeErrorCode(error));
    }
    return got;
  }

  // Holes read as the zero bytes they hold.
  std::optional<std::int64_t> dataAfterHole(std::int64_t offset) override { return offset; }

  std::int64_t size() override {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file_, &size) == 0) refuse(writeErrorCode(GetLastError()));
    return size.QuadPart;
  }

  // One write through the handle that can only append: the system puts the bytes at the
  // file's end of that moment, so no other writer's line is overwritten, whether it locks or
  // not. Only a disk that takes part of the line needs a second write; the part is cut off
  // again when the disk takes no more (a full disk: nobody else can append meanwhile).
  void append(std::span<const char> bytes) override {
    std::size_t written = 0;
    while (written < bytes.size()) {
      DWORD put = 0;
      const bool wrote = WriteFile(file_, bytes.data() + written,
                                   static_cast<DWORD>(bytes.size() - written), &put, nullptr) != 0;
      if (!wrote || put == 0) {
        const DWORD error = wrote ? ERROR_DISK_FULL : GetLastError();
        if (written > 0) {
          LARGE_INTEGER end{};
          if (GetFileSizeEx(file_, &end) != 0) {
            cutTo(end.QuadPart - static_cast<std::int64_t>(written));
          }
        }
        refuse(writeErrorCode(error));
      }
      written += put;
    }
  }

  void cutBack(std::int64_t length) override {
    if (!cutTo(length)) refuse(writeErrorCode(GetLastError()));
  }

  bool stillNamed() override {
    const HANDLE named =
        CreateFileW(wide(name_).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const auto namedFile = identity(named);
    CloseHandle(named);
    const auto openFile = identity(file_);
    return namedFile && openFile && *namedFile == *openFile;
  }

  void close() override {
    const BOOL closed = CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE));
    if (closed == 0 && mode_ != OpenMode::Reading) refuse(writeErrorCode(GetLastError()));
  }

 private:
  // The appending handle cannot set the file's end: a second handle to the same file (not to
  // its name, which may lead elsewhere by now) can.
  bool cutTo(std::int64_t length) {
    const HANDLE writer =
        ReOpenFile(file_, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (writer == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER to{};
    to.QuadPart = length;
    const bool cut =
        SetFilePointerEx(writer, to, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(writer) != 0;
    const DWORD error = GetLastError();
    CloseHandle(writer);
    SetLastError(error);
    return cut;
  }

  HANDLE file_;
  OpenMode mode_;
  std::string name_;
};

std::unique_ptr<OpenFile> openRegularFile(const std::string& name, OpenMode mode) {
  if (const auto refusal = windowsNameRefusal(name)) refuse(*refusal);
  const bool reading = mode == OpenMode::Reading;
  // Shared, so that another opener is turned away by the lock (70) as on Linux, not by the
  // sharing rules. Appending without the right to write elsewhere makes every write land at
  // the end.
  const HANDLE file =
      CreateFileW(wide(name).c_str(), reading ? GENERIC_READ : GENERIC_READ | FILE_APPEND_DATA,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  reading ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) refuse(openErrorCode(GetLastError(), mode, name));
  auto opened = std::make_unique<WindowsOpenFile>(file, mode, name);
  if (GetFileType(file) != FILE_TYPE_DISK) refuse(ErrorCode::PathFileAccessError);
  // Its lines would be lost among the stream's other bytes.
  if (!reading && isStandardStream(identity(file).value_or(FileIdentity{}))) {
    refuse(ErrorCode::PathFileAccessError);
  }
  OVERLAPPED whole{};
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (reading ? 0 : LOCKFILE_EXCLUSIVE_LOCK);
  if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      refuse(ErrorCode::PermissionDenied);
    }
    // A file system without locks is used unlocked.
  }
  return opened;
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$ and CONOUT$, with or without an extension and
// trailing blanks: Windows opens the device whatever the folder.
bool isDeviceName(std::string_view part) {
  part = part.substr(0, part.find('.'));
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  std::string stem;
  for (const char c : part) stem.push_back(upper(c));
  static constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN",    "AUX",
                                                            "NUL", "CONIN$", "CONOUT$"};
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::optional<ErrorCode> windowsNameRefusal(const std::string& name) {
  const bool drive =
      name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])) != 0;
  if (drive && (name.size() == 2 || !isSeparator(name[2]))) return ErrorCode::BadFileName;
  std::size_t start = drive ? 3 : 0;
  while (start < name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (isDeviceName(std::string_view(name).substr(start, end - start))) {
      return ErrorCode::BadFileName;
    }
    start = end + 1;
  }
  return std::nullopt;
}

FileSystem::NameLimits WindowsFileSystem::nameLimits() const {
  return {kPartLimit, kPathLimit, "/\\"};
}

std::unique_ptr<OpenFile> WindowsFileSystem::openForReading(const std::string& name) {
  return openRegularFile(name, OpenMode::Reading);
}

std::unique_ptr<OpenFile> WindowsFileSystem::openForAppend(const std::string& name) {
  return openRegularFile(name, OpenMode::Appending);
}

}  // namespace console::windows
