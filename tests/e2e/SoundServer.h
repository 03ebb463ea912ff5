#pragma once
// A private sound server for the sound tests: PulseAudio, or PipeWire with its session manager
// (on a private session bus) and its PulseAudio service, with a null sink in a fresh runtime
// folder; and a recorder of that sink's monitor. Programs started with env() play into the sink,
// through the ALSA pulse plugin or through PipeWire's own ALSA plugin.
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

struct SoundSetup {
  enum class Server { PulseAudio, PipeWire };
  Server server = Server::PulseAudio;
  // PipeWire only: the clients' ALSA default is PipeWire's own plugin, not the pulse one, and
  // their PulseAudio socket leads nowhere: they take the ALSA way, as where no server answers.
  bool pipewireAlsa = false;
  // The buffer the clients' pulse library asks for (PULSE_LATENCY_MSEC); 0: its own choice.
  int latencyMsec = 0;
};

class SoundServer {
 public:
  explicit SoundServer(SoundSetup setup = {});
  // Stops the server's processes by their ids and waits until they have gone.
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  [[nodiscard]] bool running() const { return whyNot_.empty() && !pids_.empty(); }
  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
  // The environment of a client of this server (and of no other).
  [[nodiscard]] std::vector<std::string> env() const;
  [[nodiscard]] std::string folder() const { return folder_.path(); }
  // The same without the buffer asked for: the recorder's.
  [[nodiscard]] std::vector<std::string> recorderEnv() const;
  // The process that mixes into the sink, for SIGSTOP and SIGCONT.
  [[nodiscard]] pid_t mixerPid() const { return mixer_; }
  static constexpr const char* kSink = "tunes";

 private:
  void startPulseAudio();
  void startPipeWire();
  bool waitForSink();

  SoundSetup setup_;
  console::testing::TempDir folder_;  // runtime folder and home of the server and its clients
  std::vector<pid_t> pids_;           // in the order started
  pid_t mixer_ = -1;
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
