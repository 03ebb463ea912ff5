/*
 * Runs the helper on one end of a packet socket pair, sends it each tune as a single packet and
 * collects its fixed-size reports without waiting. The open socket is what marks the player as
 * usable: a failed send, a closed peer or a report of the wrong size leads to end(), which closes,
 * kills and reaps. After that play() refuses and nextReport() gives nothing; an ended object is
 * not started again, so another try needs a new one.
 */
#include "console/audio/PlayerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace console::audio {
namespace {

// The helper's clean start: no signal blocked, none ignored or handled as in the program.
bool prepareAttributes(posix_spawnattr_t& attributes) {
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  // The mask and the default set take effect only through the two flags set last.
  return posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
         posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
         posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
}

// The socket as its standard input, /dev/null for its output and error (the library's lines
// go nowhere), and none of the program's other files (the terminal among them).
bool prepareFiles(posix_spawn_file_actions_t& files, int socket) {
  // The order matters: the socket is copied to descriptor 0 before 1 and 2 are replaced, and
  // closing everything from 3 up comes last, since it also closes the original socket.
  return posix_spawn_file_actions_adddup2(&files, socket, STDIN_FILENO) == 0 &&
         posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
         posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
         posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1) == 0;
}

pid_t spawn(const std::string& helper, int socket) {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t files;
  if (posix_spawnattr_init(&attributes) != 0) return -1;
  if (posix_spawn_file_actions_init(&files) != 0) {
    posix_spawnattr_destroy(&attributes);
    return -1;
  }
  pid_t pid = -1;
  std::string name = helper;
  char* argv[] = {name.data(), nullptr};
  if (!prepareAttributes(attributes) || !prepareFiles(files, socket) ||
      posix_spawn(&pid, helper.c_str(), &files, &attributes, argv, environ) != 0) {
    // After a failed spawn the value of pid is unspecified, so it is set back to the failure mark.
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

}  // namespace

PlayerProcess::PlayerProcess(const std::string& helper, Clock::time_point now) : startedAt_(now) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
  pid_ = spawn(helper, ends[1]);
  // With this copy left open, the program would never see the end of the connection when the
  // player exits.
  close(ends[1]);
  if (pid_ < 0) {
    close(ends[0]);
    return;
  }
  socket_ = ends[0];
}

PlayerProcess::~PlayerProcess() { end(); }

void PlayerProcess::end() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  // The test also keeps -1 from kill(), where it would signal every process the user may signal.
  if (pid_ > 0) {
    // Killed, it is gone at once (a stopped process too): reaping it does not wait.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

bool PlayerProcess::play(const std::vector<ToneEvent>& schedule,
                         std::chrono::steady_clock::time_point due) {
  if (socket_ < 0 || schedule.size() > kMostEvents) return false;
  PlayRequest request;
  request.dueNanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
  request.events = static_cast<std::uint32_t>(schedule.size());
  std::vector<char> packet(sizeof request + schedule.size() * sizeof(ToneEvent));
  std::memcpy(packet.data(), &request, sizeof request);
  if (!schedule.empty()) {
    std::memcpy(packet.data() + sizeof request, schedule.data(),
                schedule.size() * sizeof(ToneEvent));
  }
  // A full socket buffer fails instead of blocking, and a closed peer gives an error instead of
  // SIGPIPE. Either one ends the player.
  const ssize_t sent = send(socket_, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent == static_cast<ssize_t>(packet.size())) return true;
  end();
  return false;
}

std::optional<PlayerReport> PlayerProcess::nextReport() {
  if (socket_ < 0) return std::nullopt;
  PlayerReport report;
  const ssize_t got = recv(socket_, &report, sizeof report, MSG_DONTWAIT);
  if (got == static_cast<ssize_t>(sizeof report)) {
    answered_ = true;
    return report;
  }
  // Nothing waiting or an interrupted call leaves the player alive; a result of 0, the closed
  // peer, falls through to end().
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return std::nullopt;
  end();  // closed, or a packet no player sends
  return std::nullopt;
}

void PlayerProcess::takeStartReports() {
  // The reports are dropped, but reading them sets answered_ and lets gone() notice a player that
  // has exited.
  while (nextReport()) {
  }
}

std::string playerHelperPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // For /opt/x/bin/game this gives /opt/x/libexec/lottosuite/lottosuite-sound.
  return (program.parent_path().parent_path() / "libexec" / "lottosuite" / "lottosuite-sound")
      .string();
}

}  // namespace console::audio
