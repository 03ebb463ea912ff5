#pragma once
// A private PulseAudio server for the sound tests: a null sink in a fresh runtime folder, and
// a recorder of that sink's monitor. Programs started with env() play into the sink.
//
//   e2e::SoundServer server;
//   if (!server.running()) GTEST_SKIP() << server.whyNot();
//   e2e::SinkRecorder recorder(server);
//   ... run a program with server.env() ...
//   const std::string wav = recorder.stop();

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace e2e {

// The full path of a command on PATH, or empty when there is none.
std::string commandPath(const std::string& command);

class SoundServer {
 public:
  SoundServer();
  // Stops the server by its process id and waits until it has gone.
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  [[nodiscard]] bool running() const { return pid_ > 0; }
  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
  // The environment of a client of this server (and of no other).
  [[nodiscard]] std::vector<std::string> env() const;
  [[nodiscard]] std::string folder() const { return folder_.path(); }
  static constexpr const char* kSink = "tunes";

 private:
  console::testing::TempDir folder_;  // runtime folder and home of the server and its clients
  pid_t pid_ = -1;
  std::string whyNot_;
};

// Records the sink's monitor into a WAV file from construction until stop().
class SinkRecorder {
 public:
  explicit SinkRecorder(const SoundServer& server);
  ~SinkRecorder();
  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  // Bytes of the file so far: where the recording stands now, give or take its latency.
  [[nodiscard]] long long bytesSoFar() const;
  // Ends the recording and gives the file's path.
  std::string stop();

 private:
  std::string path_;
  pid_t pid_ = -1;
};

}  // namespace e2e
