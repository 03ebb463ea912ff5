// Any bytes as a data file, read through a buffer of any small size, both the program's way
// (the plain field's fast way, the general way for the rest) and the general way alone: every
// read must give what the format's rules give when applied the plain way to the whole file
// (each field through the one conversion), then 62 at the end; never a crash. The first input
// byte picks the buffer.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/base/NumberText.h"
#include "console/data/DataFile.h"
#include "console/posix/PosixFileSystem.h"

namespace {

console::FileSystem& files() {
  static console::posix::PosixFileSystem fileSystem;
  return fileSystem;
}

void check(bool condition) {
  if (!condition) std::abort();
}

const std::string& fuzzFile() {
  static const std::string name = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/datafile-fuzz-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit([] { std::remove(fuzzFile().c_str()); });
    return pattern;
  }();
  return name;
}

void writeAll(const std::string& name, std::string_view bytes) {
  std::FILE* out = std::fopen(name.c_str(), "wb");
  check(out != nullptr);
  check(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
  std::fclose(out);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsField(char c) { return isBlank(c) || c == ',' || c == '\r' || c == '\n'; }

// The fields of the whole file by the format's rules, one step at a time.
std::vector<console::FieldNumber> referenceFields(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<console::FieldNumber> fields;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < bytes.size() ? bytes[k] : '\0'; };
  for (;;) {
    while (i < bytes.size() && isBlank(bytes[i])) ++i;
    if (i == bytes.size()) return fields;
    const std::size_t start = i;
    while (i < bytes.size() && !endsField(bytes[i])) ++i;
    fields.push_back(console::parseFieldInteger(
        bytes.substr(start, std::min(i - start, console::DataFileReader::kFieldLimit))));
    while (i < bytes.size() && isBlank(bytes[i])) ++i;
    if (at(i) == ',' || at(i) == '\n') {
      ++i;
    } else if (at(i) == '\r') {
      i += at(i + 1) == '\n' ? 2 : 1;
    }
  }
}

}  // namespace

// libFuzzer calls its entry point by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Small buffers put a border in every field and separator; 0 keeps the program's own.
  const std::size_t chunk =
      data[0] % 16 == 0 ? console::DataFileReader::kDefaultChunk : data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& name = fuzzFile();
  writeAll(name, bytes);

  // The program's way (the plain field's fast way first) and the general way alone, each
  // against the rules.
  console::DataFile file(files(), chunk);
  file.openForReading(name);
  const std::unique_ptr<console::OpenFile> generalFile = files().openForReading(name);
  console::DataFileReader general(chunk);
  general.start(*generalFile, console::FailPlace::here());
  for (const console::FieldNumber& expected : referenceFields(bytes)) {
    const console::FieldNumber generalNumber = general.next(console::FailPlace::here());
    check(generalNumber.overflow == expected.overflow);
    check(expected.overflow || generalNumber.value == expected.value);
    try {
      const std::int16_t value = file.readInteger();
      check(!expected.overflow && value == expected.value);
    } catch (const console::FileError& error) {
      check(expected.overflow && error.code == console::ErrorCode::Overflow);
    }
  }
  bool generalEnded = false;
  try {
    general.next(console::FailPlace::here());
  } catch (const console::FileError& error) {
    generalEnded = error.code == console::ErrorCode::InputPastEnd;
  }
  check(generalEnded);
  try {
    file.readInteger();
  } catch (const console::FileError& error) {
    check(error.code == console::ErrorCode::InputPastEnd);
    return 0;
  }
  std::abort();  // a number beyond the last field
}
