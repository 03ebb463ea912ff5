#pragma once
// The one thread that calls the sound library, so that the program's own thread never waits on
// it without a deadline and goes on reading keys and taking signals whatever the sound server
// does. It starts with every signal but the faults blocked: the library's threads inherit
// that and never take one of the program's.
//
// Jobs run in order, each allowed a time from when it begins. One that runs past it means the
// library no longer answers: the thread is then abandoned, and left behind at the end.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace console::audio {

class SoundThread {
 public:
  using Clock = std::chrono::steady_clock;

  SoundThread();
  // Ends the thread once its jobs are done, unless one runs past its time: then it is left.
  ~SoundThread();
  SoundThread(const SoundThread&) = delete;
  SoundThread& operator=(const SoundThread&) = delete;

  // Queues `job`; the number to ask done() about.
  std::uint64_t post(std::function<void()> job, Clock::duration allowed);
  [[nodiscard]] bool done(std::uint64_t job) const;
  // True when the job in progress has run past its time.
  [[nodiscard]] bool hung() const;
  // The queued jobs are dropped, and no more are taken.
  void abandon();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace console::audio
