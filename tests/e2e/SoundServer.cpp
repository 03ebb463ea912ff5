#include "SoundServer.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"
#include "PipeRun.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& output = {}) {
  std::vector<std::string> command = argv;
  if (!output.empty()) {  // the server's chatter into a file of its folder, not the test's log
    command = {"/bin/sh", "-c", R"(exec "$0" "$@" >)" + output + " 2>&1"};
    command.insert(command.end(), argv.begin(), argv.end());
  }
  const ChildImage image(command, env, {});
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

// PipeWire's own ALSA plugin: installed, or unpacked by scripts/deps where its package cannot
// be installed beside PulseAudio.
std::string pipewireAlsaPlugin() {
  for (const std::string folder : {SUITE_PIPEWIRE_ALSA_UNPACKED, SUITE_ALSA_PLUGIN_DIR}) {
    std::string plugin = folder + "/libasound_module_pcm_pipewire.so";
    if (std::filesystem::exists(plugin)) return plugin;
  }
  return {};
}

// A null sink of one channel, kept when no stream plays into it.
constexpr std::string_view kPipeWireSink = R"(context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = tunes
      media.class = Audio/Sink
      audio.position = [ MONO ]
      object.linger = true
    }
  }
]
)";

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

SoundServer::SoundServer(SoundSetup setup) : setup_(setup) {
  if (setup_.server == SoundSetup::Server::PulseAudio) {
    startPulseAudio();
  } else {
    startPipeWire();
  }
  if (whyNot_.empty() && !waitForSink()) whyNot_ = "SKIPPED: the sound server has no sink";
}

void SoundServer::startPulseAudio() {
  const std::string pulseaudio = commandPath("pulseaudio");
  if (pulseaudio.empty()) {
    whyNot_ = "SKIPPED: no sound server (pulseaudio is not installed; scripts/deps test)";
    return;
  }
  // -D returns once the daemon is ready; it writes its process id into the runtime folder.
  const pid_t launcher = start({pulseaudio, "-D", "-n", "--exit-idle-time=-1",
                                std::string("--load=module-null-sink sink_name=") + kSink,
                                "--load=module-native-protocol-unix"},
                               env(), folder_.file("server.log"));
  int status = 0;
  if (launcher < 0 || waitpid(launcher, &status, 0) != launcher || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    whyNot_ = "SKIPPED: the sound server did not start (pulseaudio -D failed)";
    return;
  }
  pid_t pid = -1;
  std::ifstream pidFile(folder_.file("pulse/pid"));
  if (!(pidFile >> pid) || pid <= 0) {
    whyNot_ = "SKIPPED: the sound server gave no process id";
    return;
  }
  pids_.push_back(pid);
  mixer_ = pid;
}

void SoundServer::startPipeWire() {
  for (const char* command : {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse"}) {
    if (commandPath(command).empty()) {
      whyNot_ = std::string("SKIPPED: ") + command + " is not installed (scripts/deps test)";
      return;
    }
  }
  if (setup_.pipewireAlsa) {
    const std::string plugin = pipewireAlsaPlugin();
    if (plugin.empty()) {
      whyNot_ =
          "SKIPPED: PipeWire's ALSA plugin is neither installed nor unpacked (scripts/deps "
          "test)";
      return;
    }
    folder_.write(".asoundrc", "pcm_type.pipewire { lib \"" + plugin +
                                   "\" }\n"
                                   "pcm.!default { type pipewire playback_node \"-1\" "
                                   "capture_node \"-1\" }\n");
  }
  std::filesystem::create_directories(folder_.file("config/pipewire/pipewire.conf.d"));
  folder_.write("config/pipewire/pipewire.conf.d/tunes.conf", kPipeWireSink);
  // The session manager needs a session bus: a private one.
  const std::vector<std::vector<std::string>> commands = {
      {commandPath("dbus-daemon"), "--session", "--nofork",
       "--address=unix:path=" + folder_.file("bus")},
      {commandPath("pipewire")},
      {commandPath("wireplumber")},
      {commandPath("pipewire-pulse")}};
  // Each after the socket the next one connects to.
  const std::vector<std::string> sockets = {"bus", "pipewire-0", "", "pulse/native"};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const pid_t pid =
        start(commands[i], env(), folder_.file("server" + std::to_string(i) + ".log"));
    if (pid < 0) {
      whyNot_ = "SKIPPED: " + commands[i][0] + " did not start";
      return;
    }
    pids_.push_back(pid);
    if (commands[i][0].ends_with("/pipewire")) mixer_ = pid;
    for (int tries = 0;
         tries < 300 && !sockets[i].empty() && !std::filesystem::exists(folder_.file(sockets[i]));
         ++tries) {
      std::this_thread::sleep_for(10ms);
    }
  }
}

// The sink is there for the clients once the pulse service lists it.
bool SoundServer::waitForSink() {
  for (int tries = 0; tries < 50; ++tries) {
    const PipeResult sinks =
        runWithPipes({commandPath("pactl"), "list", "short", "sinks"}, "", {.env = recorderEnv()});
    if (sinks.output.find(kSink) != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

SoundServer::~SoundServer() {
  for (std::size_t i = pids_.size(); i-- > 0;) {  // the last started first
    const pid_t pid = pids_[i];
    kill(pid, SIGCONT);  // a test may have left it stopped
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 300 && !gone(pid); ++tries) std::this_thread::sleep_for(10ms);
    if (!gone(pid)) kill(pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);
  }
}

std::vector<std::string> SoundServer::env() const {
  std::vector<std::string> env = recorderEnv();
  if (setup_.pipewireAlsa) env.push_back("PULSE_SERVER=unix:" + folder_.file("no-pulse"));
  if (setup_.latencyMsec > 0) {
    env.push_back("PULSE_LATENCY_MSEC=" + std::to_string(setup_.latencyMsec));
  }
  return env;
}

std::vector<std::string> SoundServer::recorderEnv() const {
  return {"XDG_RUNTIME_DIR=" + folder_.path(), "HOME=" + folder_.path(),
          "XDG_CONFIG_HOME=" + folder_.file("config"),
          "PULSE_SERVER=unix:" + folder_.file("pulse/native"),
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder_.file("bus")};
}

SinkRecorder::SinkRecorder(const SoundServer& server) : path_(server.folder() + "/recording.wav") {
  // A low latency for the monitor: the null sink then renders every few milliseconds, like a
  // sound card, instead of in blocks of up to two seconds.
  pid_ = start({commandPath("parecord"), "-d", std::string(SoundServer::kSink) + ".monitor",
                "--latency-msec=10", "--file-format=wav", path_},
               server.recorderEnv());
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
