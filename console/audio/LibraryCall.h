#pragma once
// The guards around the calls into the sound libraries. Their back ends print to standard
// error (which is the screen) and install signal handlers; neither may reach the program.
// (The signals themselves are kept from the libraries' threads by the sound thread's mask.)

#include <array>
#include <csignal>
#include <mutex>

namespace console::audio {

// Standard error goes to /dev/null from quiet() until restore() or the end of the object. Both
// may come from any thread and more than once: a call that is given up hands it back from the
// program's thread while the library still holds the sound thread.
class QuietStderr {
 public:
  QuietStderr() = default;
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  void quiet();
  void restore();

 private:
  std::mutex mutex_;
  int saved_ = -1;
};

// The handlers the library changed while the object lived are put back as they were; the
// others are left alone, so that the program's own changes meanwhile (on its thread) stand.
// The suspend and continue signals are always left alone: the program itself switches them.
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
