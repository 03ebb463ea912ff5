#pragma once
// The terminal's side of a pseudo-terminal, always listening as a real terminal does: a thread
// reads the program's output as it comes and answers the terminal's requests (where the cursor
// stands) at once, from an emulator of its own fed with the same bytes. The bytes wait for the
// harness, which shows them on its own emulator whenever it reads; while it does not, the thread
// reads no further than a backlog, so that a program's writes block as they would on a terminal
// that does not keep up.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "VtermScreen.h"

namespace e2e {

class PtyListener {
 public:
  PtyListener(int master, int rows, int columns);
  ~PtyListener();
  PtyListener(const PtyListener&) = delete;
  PtyListener& operator=(const PtyListener&) = delete;

  // What came since the last call, waiting up to `timeout` for the first byte; empty when
  // nothing came.
  std::string take(std::chrono::milliseconds timeout);
  // Every copy of the program's end is closed and every byte has been taken.
  [[nodiscard]] bool ended();
  // The size the answers are worked out on from the next bytes on.
  void resize(int rows, int columns);

 private:
  void listen();

  int master_;
  VtermScreen answerer_;  // the thread's own
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::condition_variable taken_;
  std::string incoming_;
  bool closed_ = false;
  bool stopping_ = false;
  std::optional<std::pair<int, int>> newSize_;
  std::thread thread_;
};

}  // namespace e2e
