#include "SoundServer.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  const ChildImage image(argv, env, {});
  const pid_t pid = fork();
  if (pid == 0) image.exec();
  return pid;
}

bool gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'Z';
}

}  // namespace

std::string commandPath(const std::string& command) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder;
    candidate.append("/").append(command);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

SoundServer::SoundServer() {
  const std::string pulseaudio = commandPath("pulseaudio");
  if (pulseaudio.empty()) {
    whyNot_ = "SKIPPED: no sound server (pulseaudio is not installed; scripts/deps test)";
    return;
  }
  // -D returns once the daemon is ready; it writes its process id into the runtime folder.
  const pid_t launcher = start({pulseaudio, "-D", "-n", "--exit-idle-time=-1",
                                std::string("--load=module-null-sink sink_name=") + kSink,
                                "--load=module-native-protocol-unix"},
                               env());
  int status = 0;
  if (launcher < 0 || waitpid(launcher, &status, 0) != launcher || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    whyNot_ = "SKIPPED: the sound server did not start (pulseaudio -D failed)";
    return;
  }
  std::ifstream pidFile(folder_.file("pulse/pid"));
  if (!(pidFile >> pid_) || pid_ <= 0) {
    pid_ = -1;
    whyNot_ = "SKIPPED: the sound server gave no process id";
  }
}

SoundServer::~SoundServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int tries = 0; tries < 300 && !gone(pid_); ++tries) std::this_thread::sleep_for(10ms);
  if (!gone(pid_)) kill(pid_, SIGKILL);
}

std::vector<std::string> SoundServer::env() const {
  return {"XDG_RUNTIME_DIR=" + folder_.path(), "HOME=" + folder_.path(),
          "PULSE_SERVER=unix:" + folder_.file("pulse/native")};
}

SinkRecorder::SinkRecorder(const SoundServer& server) : path_(server.folder() + "/recording.wav") {
  // A low latency for the monitor: the null sink then renders every few milliseconds, like a
  // sound card, instead of in blocks of up to two seconds.
  pid_ = start({commandPath("parecord"), "-d", std::string(SoundServer::kSink) + ".monitor",
                "--latency-msec=10", "--file-format=wav", path_},
               server.env());
  if (pid_ < 0) throw std::runtime_error("cannot start parecord");
  // Recording has begun once the file has more than its header.
  for (int tries = 0; tries < 300 && bytesSoFar() <= 1024; ++tries) {
    std::this_thread::sleep_for(10ms);
  }
}

SinkRecorder::~SinkRecorder() {
  if (pid_ > 0) stop();
}

long long SinkRecorder::bytesSoFar() const {
  struct stat info {};
  return stat(path_.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

std::string SinkRecorder::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGINT);  // parecord then completes the file's header
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  return path_;
}

}  // namespace e2e
