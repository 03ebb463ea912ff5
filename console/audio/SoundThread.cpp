#include "console/audio/SoundThread.h"

#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <utility>

namespace console::audio {
namespace {

// Blocks every signal on the calling thread but the faults, raised by the instruction that
// faults: blocked, one would end the process without its ending handler, and the terminal
// would stay raw. Gives the mask before. A thread started meanwhile inherits it, and so every
// thread that one starts.
sigset_t blockAllButFaults() {
  sigset_t all;
  sigfillset(&all);
  for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigdelset(&all, fault);
  sigset_t saved;
  ::pthread_sigmask(SIG_BLOCK, &all, &saved);
  return saved;
}

}  // namespace

// Kept alive by the thread too, so that a thread left behind in the library outlives the
// object that started it.
struct SoundThread::Shared {
  struct Job {
    std::function<void()> work;
    Clock::duration allowed;
  };
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> queued;
  std::uint64_t posted = 0;
  std::uint64_t finished = 0;
  bool busy = false;
  Clock::time_point busyUntil;  // the time allowed to the job in progress
  bool ending = false;

  [[nodiscard]] bool hung() const { return busy && Clock::now() > busyUntil; }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return ending || !queued.empty(); });
      if (queued.empty()) return;
      Job job = std::move(queued.front());
      queued.pop_front();
      busy = true;
      busyUntil = Clock::now() + job.allowed;
      lock.unlock();
      job.work();
      job.work = nullptr;  // what it holds goes now, not with the next job
      lock.lock();
      busy = false;
      ++finished;
      changed.notify_all();
    }
  }
};

SoundThread::SoundThread() : shared_(std::make_shared<Shared>()) {
  const sigset_t saved = blockAllButFaults();
  thread_ = std::thread([shared = shared_] { shared->run(); });
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

SoundThread::~SoundThread() {
  std::unique_lock lock(shared_->mutex);
  shared_->ending = true;
  shared_->changed.notify_all();
  while (shared_->busy || !shared_->queued.empty()) {
    if (shared_->hung()) {
      lock.unlock();
      thread_.detach();
      return;
    }
    shared_->changed.wait_for(lock, std::chrono::milliseconds(10));
  }
  lock.unlock();
  thread_.join();
}

std::uint64_t SoundThread::post(std::function<void()> job, Clock::duration allowed) {
  const std::lock_guard lock(shared_->mutex);
  shared_->queued.push_back({std::move(job), allowed});
  shared_->changed.notify_all();
  return ++shared_->posted;
}

bool SoundThread::done(std::uint64_t job) const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->finished >= job;
}

bool SoundThread::hung() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->hung();
}

void SoundThread::abandon() {
  const std::lock_guard lock(shared_->mutex);
  shared_->queued.clear();
  shared_->ending = true;
  shared_->busyUntil = Clock::time_point{};  // so that the end leaves it at once
  shared_->changed.notify_all();
}

}  // namespace console::audio
