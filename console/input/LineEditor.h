#pragma once
// The entry line of a prompted entry: at most 255 characters, overwrite by default.

#include <cstddef>
#include <string>

#include "console/input/Key.h"

namespace console {

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  enum class Outcome { Editing, Refused, Done };  // Refused: the console beeps

  Outcome apply(const Key& key);

  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] std::size_t position() const { return position_; }
  [[nodiscard]] bool insertMode() const { return insert_; }

 private:
  std::string text_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace console
