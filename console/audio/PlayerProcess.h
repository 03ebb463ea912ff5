#pragma once
// The sound player: a process of the program's own that holds the sound library, so that
// nothing the library does (a crash, an abort, a hang, a held lock, a line on standard error)
// can reach the program, its terminal or its timing. It runs the program's helper
// lottosuite-sound with its standard output and error on /dev/null and talks over a socket
// pair. Every call here returns at once; a player that misbehaves is killed by its process id.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/audio/PlayerProtocol.h"

namespace console::audio {

class PlayerProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `helper`; a player that cannot start is gone() at once.
  PlayerProcess(const std::string& helper, Clock::time_point now);
  // Killed and reaped.
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  // False when the request cannot be handed over (the player has gone).
  bool play(const std::vector<ToneEvent>& schedule, std::chrono::steady_clock::time_point due);
  // The next report, if one has come.
  std::optional<PlayerReport> nextReport();
  // Takes what the player has said since it started, between tunes.
  void takeStartReports();
  // Started `allowed` ago or more and never said whether it found a stream: it hangs.
  [[nodiscard]] bool silentSince(Clock::time_point now, Clock::duration allowed) const {
    return !answered_ && now - startedAt_ >= allowed;
  }
  // The player has ended, or closed its end.
  [[nodiscard]] bool gone() const { return socket_ < 0; }

 private:
  void end();

  pid_t pid_ = -1;
  int socket_ = -1;
  Clock::time_point startedAt_;
  bool answered_ = false;
};

// The player beside the running program: lottosuite-sound in libexec/lottosuite of the
// folder above the program's own (bin/), as installed and as built.
std::string playerHelperPath();

}  // namespace console::audio
