#include "console/web/WebFileSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// The page's side (web/folder.mjs through the host): each call answers 0 or the suite's error
// number (a size or a handle when positive); a handle names the open file and its lock.
// NOLINTBEGIN: the bodies are JavaScript.
EM_ASYNC_JS(double, hostOpenFile, (const char* name, int length, int appending), {
  return await Module.host.files.open(new TextDecoder().decode(HEAPU8.slice(name, name + length)),
                                      appending != 0);
});
EM_JS(double, hostStoredSize, (int handle), { return Module.host.files.openedSize(handle); });
EM_JS(void, hostTakeContent, (int handle, char* into),
      { HEAPU8.set(Module.host.files.takeContent(handle), into); });
EM_ASYNC_JS(int, hostAppend, (int handle, const char* bytes, int length), {
  return await Module.host.files.append(handle, HEAPU8.slice(bytes, bytes + length));
});
EM_ASYNC_JS(int, hostCutBack, (int handle, double length),
            { return await Module.host.files.cutBack(handle, length); });
EM_ASYNC_JS(double, hostRefresh, (int handle), { return await Module.host.files.refresh(handle); });
EM_ASYNC_JS(double, hostCurrentSize, (int handle),
            { return await Module.host.files.currentSize(handle); });
EM_JS(void, hostCloseFile, (int handle), { Module.host.files.close(handle); });
// NOLINTEND

namespace console::web {
namespace {

[[noreturn]] void refuse(int code) { throw FileRefusal{static_cast<ErrorCode>(code)}; }

// The name as the folder keys it: "./" taken off; a folder in it is one that does not exist.
std::string folderKey(const std::string& name) {
  std::string_view key = name;
  while (key.starts_with("./")) key.remove_prefix(2);
  if (key.find('/') != std::string_view::npos) refuse(static_cast<int>(ErrorCode::PathNotFound));
  return std::string(key);
}

class WebFile : public OpenFile {
 public:
  WebFile(int handle, std::vector<char> content, bool appending)
      : handle_(handle), content_(std::move(content)), appending_(appending) {}
  WebFile(const WebFile&) = delete;
  WebFile& operator=(const WebFile&) = delete;
  ~WebFile() override {
    if (handle_ != 0) hostCloseFile(handle_);
  }

  // Readers hold the shared lock, so no tab appends meanwhile: what was read at the open is
  // the file. An appender reads the file as its own appends have left it in storage.
  std::size_t readAt(std::int64_t offset, std::span<char> into) override {
    if (appending_) takeStoredContent();
    const auto size = static_cast<std::int64_t>(content_.size());
    if (offset < 0 || offset >= size) return 0;
    const auto count = std::min(into.size(), static_cast<std::size_t>(size - offset));
    std::memcpy(into.data(), content_.data() + offset, count);
    return count;
  }
  std::optional<std::int64_t> dataAfterHole(std::int64_t offset) override { return offset; }
  std::int64_t size() override {
    if (!appending_) return static_cast<std::int64_t>(content_.size());
    const double size = hostCurrentSize(handle_);
    if (size < 0) refuse(static_cast<int>(-size));
    return static_cast<std::int64_t>(size);
  }
  void append(std::span<const char> bytes) override {
    if (const int code = hostAppend(handle_, bytes.data(), static_cast<int>(bytes.size()))) {
      refuse(code);
    }
  }
  void cutBack(std::int64_t length) override {
    if (const int code = hostCutBack(handle_, static_cast<double>(length))) refuse(code);
  }
  // A file of the folder is replaced only under its lock, which this one holds.
  bool stillNamed() override { return true; }
  void close() override { hostCloseFile(std::exchange(handle_, 0)); }

 private:
  void takeStoredContent() {
    const double size = hostRefresh(handle_);
    if (size < 0) refuse(static_cast<int>(-size));
    content_.resize(static_cast<std::size_t>(size));
    hostTakeContent(handle_, content_.data());
  }

  int handle_;
  std::vector<char> content_;
  bool appending_;
};

std::unique_ptr<OpenFile> open(const std::string& name, bool appending) {
  const std::string key = folderKey(name);
  const double opened = hostOpenFile(key.data(), static_cast<int>(key.size()), appending ? 1 : 0);
  if (opened < 0) refuse(static_cast<int>(-opened));
  const int handle = static_cast<int>(opened);
  std::vector<char> content;
  if (!appending) {
    content.resize(static_cast<std::size_t>(hostStoredSize(handle)));
    hostTakeContent(handle, content.data());
  }
  return std::make_unique<WebFile>(handle, std::move(content), appending);
}

}  // namespace

std::unique_ptr<OpenFile> WebFileSystem::openForReading(const std::string& name) {
  return open(name, false);
}

std::unique_ptr<OpenFile> WebFileSystem::openForAppend(const std::string& name) {
  return open(name, true);
}

}  // namespace console::web
