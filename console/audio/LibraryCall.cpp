#include "console/audio/LibraryCall.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace console::audio {

void QuietStderr::quiet() {
  const std::lock_guard lock(mutex_);
  if (saved_ >= 0) return;
  std::fflush(stderr);
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
}

void QuietStderr::restore() {
  const std::lock_guard lock(mutex_);
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
}

namespace {

bool sameHandler(const struct sigaction& a, const struct sigaction& b) {
  return a.sa_handler == b.sa_handler && a.sa_flags == b.sa_flags;
}

// The program switches these itself, on its own thread, around a suspend: what was seen when
// the call began may be the program's passing state, not the library's doing.
bool switchedByTheProgram(int signal) { return signal == SIGTSTP || signal == SIGCONT; }

}  // namespace

KeptHandlers::KeptHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    const auto index = static_cast<std::size_t>(signal);
    known_[index] = sigaction(signal, nullptr, &saved_[index]) == 0;
  }
}

KeptHandlers::~KeptHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    const auto index = static_cast<std::size_t>(signal);
    struct sigaction now {};
    if (known_[index] && !switchedByTheProgram(signal) && sigaction(signal, nullptr, &now) == 0 &&
        !sameHandler(now, saved_[index])) {
      sigaction(signal, &saved_[index], nullptr);
    }
  }
}

}  // namespace console::audio
