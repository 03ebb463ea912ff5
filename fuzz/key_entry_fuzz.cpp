// Arbitrary terminal input through the key decoder into the entry line editor. The first
// byte chooses how often the input pauses (the console's timeout) between bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/input/KeyDecoder.h"
#include "console/input/LineEditor.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

// libFuzzer calls its entry point by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const unsigned pauseEvery = data[0];  // 0: never
  console::KeyDecoder decoder;
  console::LineEditor editor;
  std::vector<console::Key> keys;

  auto applyKeys = [&] {
    for (const auto& key : keys) {
      const std::size_t before = editor.text().size();
      const auto outcome = editor.apply(key);
      check(editor.text().size() <= console::LineEditor::kMaxLength);
      check(editor.position() <= editor.text().size());
      if (outcome == console::LineEditor::Outcome::Refused) {
        check(editor.text().size() == before);
      }
      if (key.code == console::KeyCode::Escape) {
        check(editor.text().empty());
      }
      // Once done the console starts a new entry.
      if (outcome == console::LineEditor::Outcome::Done) {
        editor = console::LineEditor();
      }
    }
    keys.clear();
  };

  for (std::size_t i = 1; i < size; ++i) {
    decoder.feed(data[i], keys);
    for (const auto& key : keys) {
      check(key.code != console::KeyCode::Character || key.ch != 0x1b);  // ESC never leaks
    }
    applyKeys();
    if (pauseEvery != 0 && i % pauseEvery == 0) {
      decoder.timeout(keys);
      check(!decoder.pending());
      applyKeys();
    }
  }
  decoder.timeout(keys);
  check(!decoder.pending());
  applyKeys();
  return 0;
}
