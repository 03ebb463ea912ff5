#pragma once
// The guards around every call into the sound libraries. Their back ends print to standard
// error (which is the screen), install signal handlers and start threads; none of that may
// reach the program.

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

// Every signal stays blocked while the library runs, so that the threads it starts inherit
// them blocked and never take one of the program's; the handlers are put back afterwards,
// whatever the library installed.
class KeptSignals {
 public:
  KeptSignals();
  ~KeptSignals();
  KeptSignals(const KeptSignals&) = delete;
  KeptSignals& operator=(const KeptSignals&) = delete;

 private:
  sigset_t savedMask_{};
  std::array<struct sigaction, NSIG> saved_{};
  std::array<bool, NSIG> known_{};
};

struct LibraryCall {
  KeptSignals signals;
  QuietStderr quiet;
};

}  // namespace console::audio
