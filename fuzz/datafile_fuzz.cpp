// Any bytes as a data file: reading must end in numbers, 6 or 62, never in a crash.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/DataFile.h"

namespace {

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

void writeAll(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(name.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& name = fuzzFile();
  writeAll(name, data, size);
  console::DataFile file;
  file.openForReading(name);
  // Every read takes at least one byte or ends the data, so more reads than bytes must end.
  for (std::size_t i = 0; i <= size + 1; ++i) {
    try {
      const std::int16_t value = file.readInteger();
      (void)value;
    } catch (const console::FileError& error) {
      if (error.code == console::ErrorCode::InputPastEnd) return 0;
      if (error.code != console::ErrorCode::Overflow) std::abort();
    }
  }
  std::abort();  // the data never ended
}
