/*
 * Gathers console or piped input into one buffer, held_, from which read() serves its caller. A
 * console is waited on and read by the calling thread, its key events turned into bytes through
 * keys_; other input is read by a background thread into a shared Pipe, which fetch() empties
 * under its mutex. hold() fetches without consuming, so holdsBreak() can then look for a Ctrl-C
 * that read() has yet to hand out.
 */
#include "console/windows/WindowsInput.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "console/input/Key.h"
#include "console/screen/Terminal.h"

namespace console::windows {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

DWORD waitMs(Clock::time_point deadline, bool forever) {
  if (forever) return INFINITE;
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  // Rounded up, so that 0.4 ms left waits 1 ms instead of polling with 0; the upper bound keeps a
  // long finite wait from ever equalling INFINITE.
  return static_cast<DWORD>(std::clamp<milliseconds::rep>(left.count(), 0, 1 << 30));
}

}  // namespace

// What the reader thread has read and not yet taken, and whether the input has ended.
struct WindowsInput::Pipe {
  std::mutex mutex;
  std::condition_variable arrived;
  std::string bytes;
  bool ended = false;
};

WindowsInput::WindowsInput(HANDLE handle, bool console) : handle_(handle), console_(console) {
  if (console_) return;
  // Shared with the thread, which may outlive this object and still needs the mutex and the
  // buffer.
  pipe_ = std::make_shared<Pipe>();
  // Detached: it may sit in a read that never returns, and the process's end stops it.
  std::thread([pipe = pipe_, handle] {
    std::array<char, 4096> chunk{};
    for (;;) {
      DWORD got = 0;
      const bool read =
          handle != nullptr && handle != INVALID_HANDLE_VALUE &&
          ReadFile(handle, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) != 0;
      // Locked only after ReadFile returns, so a blocked read never holds up fetch() or ended().
      const std::lock_guard lock(pipe->mutex);
      if (!read || got == 0) {
        pipe->ended = true;
        pipe->arrived.notify_all();
        return;
      }
      pipe->bytes.append(chunk.data(), got);
      pipe->arrived.notify_all();
    }
  }).detach();
}

WindowsInput::~WindowsInput() = default;

void WindowsInput::fetchConsole(DWORD timeoutMs) {
  if (WaitForSingleObject(handle_, timeoutMs) != WAIT_OBJECT_0) return;
  std::array<INPUT_RECORD, 64> records{};
  DWORD count = 0;
  // Takes at most 64 records; any left over keep the handle signalled, so the next wait returns at
  // once.
  if (ReadConsoleInputW(handle_, records.data(), static_cast<DWORD>(records.size()), &count) == 0) {
    return;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == KEY_EVENT) {
      keys_.translate(record.Event.KeyEvent, held_);
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      resized_ = true;
    }
  }
}

void WindowsInput::fetch(milliseconds timeout) {
  const bool forever = timeout.count() < 0;
  const auto deadline = Clock::now() + std::max(timeout, milliseconds(0));
  if (console_) {
    // Key releases, focus and mouse events wake the wait too: it goes on until bytes come.
    do {
      fetchConsole(waitMs(deadline, forever));
    } while (held_.empty() && !resized_ && (forever || Clock::now() < deadline));
    return;
  }
  std::unique_lock lock(pipe_->mutex);
  // The end counts as ready too, or a wait without limit would never return once the thread has
  // stopped.
  const auto ready = [this] { return !pipe_->bytes.empty() || pipe_->ended; };
  if (forever) {
    pipe_->arrived.wait(lock, ready);
  } else {
    pipe_->arrived.wait_until(lock, deadline, ready);
  }
  held_ += pipe_->bytes;
  pipe_->bytes.clear();
}

std::size_t WindowsInput::read(std::span<std::uint8_t> buffer, milliseconds timeout,
                               const std::function<void()>& onResize) {
  const bool forever = timeout.count() < 0;
  // Fixed once, so that wake-ups for a resize don't extend the caller's timeout.
  const auto deadline = Clock::now() + std::max(timeout, milliseconds(0));
  while (held_.empty()) {
    if (ended()) throw InputEnded{};
    fetch(forever ? milliseconds(-1)
                  : std::chrono::ceil<milliseconds>(
                        std::max<Clock::duration>(deadline - Clock::now(), {})));
    if (takeResize() && onResize) onResize();
    // Tested after the fetch, so a zero timeout still polls once.
    if (held_.empty() && !forever && Clock::now() >= deadline) {
      if (ended()) throw InputEnded{};
      return 0;
    }
  }
  const std::size_t count = std::min(buffer.size(), held_.size());
  std::copy_n(held_.begin(), count, buffer.begin());
  held_.erase(0, count);
  return count;
}

void WindowsInput::hold(milliseconds timeout) {
  // At the end of input fetch() would return at once, so the pause is slept instead.
  if (ended()) {
    Sleep(static_cast<DWORD>(timeout.count()));
    return;
  }
  fetch(timeout);
}

bool WindowsInput::holdsBreak() const {
  return held_.find(static_cast<char>(kCtrlC)) != std::string::npos;
}

bool WindowsInput::ended() const {
  if (console_) return false;
  const std::lock_guard lock(pipe_->mutex);
  // Bytes that came before the end must be taken first.
  return pipe_->ended && pipe_->bytes.empty();
}

bool WindowsInput::takeResize() { return std::exchange(resized_, false); }

}  // namespace console::windows
