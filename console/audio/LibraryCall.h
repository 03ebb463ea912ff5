#pragma once
// The guards around the calls into the sound libraries. Their back ends print to standard
// error (which is the screen) and install signal handlers; neither may reach the program.
// (The signals themselves are kept from the libraries' threads by the sound thread's mask.)

#include <array>
#include <csignal>

namespace console::audio {

// Standard error goes to /dev/null for the lifetime of the object.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// The handlers the library changed while the object lived are put back as they were; the
// others are left alone, so that the program's own changes meanwhile (on its thread) stand.
class KeptHandlers {
 public:
  KeptHandlers();
  ~KeptHandlers();
  KeptHandlers(const KeptHandlers&) = delete;
  KeptHandlers& operator=(const KeptHandlers&) = delete;

 private:
  std::array<struct sigaction, NSIG> saved_{};
  std::array<bool, NSIG> known_{};
};

}  // namespace console::audio
