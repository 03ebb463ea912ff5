// lottosuite-sound: the programs' sound player. It owns the sound library, so that whatever
// the library does stays in this process: the program sends each tune over the socket on
// standard input and hears back how far it has been heard; a player that stops answering is
// killed by the program and replaced. Standard output and error are /dev/null.

#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include "console/audio/PlayerProtocol.h"
#include "console/audio/player/SoundDevice.h"
#include "console/sound/AudioOutput.h"

namespace console::audio {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSampleRate = 44100;
// The server's target buffer. Notes must sound within 50 ms of their time: 25 ms keeps half
// of that free and leaves a busy machine two or three writes of slack.
constexpr double kLatencySeconds = 0.025;
// Written a little at a time, so that each write tells how far the tune has been heard.
constexpr std::size_t kChunk = kSampleRate / 100;
// Behind the tune's time by more than this (the player or the server held up), the samples
// due meanwhile are skipped: the rest of the tune keeps its time.
constexpr double kMostBehindSeconds = 0.030;

constexpr int kSocket = STDIN_FILENO;

void report(PlayerReport::Kind kind, double heardSeconds = 0, double bufferSeconds = 0) {
  PlayerReport message;
  message.kind = kind;
  message.heardSeconds = heardSeconds;
  message.bufferSeconds = bufferSeconds;
  // A report of progress the program has no room for (it is suspended) is left out: the next
  // one tells more. The others wait for room.
  const int flags = kind == PlayerReport::Kind::Heard ? MSG_DONTWAIT : 0;
  send(kSocket, &message, sizeof message, MSG_NOSIGNAL | flags);
}

// The next request; false once the program has closed its end.
bool nextRequest(Clock::time_point& due, std::vector<ToneEvent>& schedule) {
  std::vector<char> packet(sizeof(PlayRequest) + kMostEvents * sizeof(ToneEvent));
  const ssize_t got = recv(kSocket, packet.data(), packet.size(), 0);
  if (got < static_cast<ssize_t>(sizeof(PlayRequest))) return false;
  PlayRequest request;
  std::memcpy(&request, packet.data(), sizeof request);
  const auto size = static_cast<std::size_t>(got) - sizeof request;
  if (request.events > kMostEvents || size != request.events * sizeof(ToneEvent)) return false;
  schedule.resize(request.events);
  if (size > 0) std::memcpy(schedule.data(), packet.data() + sizeof request, size);
  due = Clock::time_point(std::chrono::nanoseconds(request.dueNanoseconds));
  return true;
}

std::unique_ptr<SoundDevice> openDevice() {
  if (auto stream = openServerStream(kSampleRate, kLatencySeconds)) return stream;
  return openAlsaDevice(kSampleRate, kLatencySeconds);
}

double secondsSince(Clock::time_point due) {
  return std::chrono::duration<double>(Clock::now() - due).count();
}

// Sounds the tune on `device` (opened now when there is none), and closes it: the next tune
// opens its own, so that the server can put the sink to sleep between tunes.
void playTune(const std::vector<ToneEvent>& schedule, Clock::time_point due,
              std::unique_ptr<SoundDevice> device) {
  std::vector<float> samples;
  for (const ToneEvent& event : schedule) {
    const std::vector<float> part = synthesize(event, kSampleRate);
    samples.insert(samples.end(), part.begin(), part.end());
  }
  if (!device) device = openDevice();
  if (!device) {
    report(PlayerReport::Kind::Failed);
    return;
  }
  const auto frameAt = [&samples](double seconds) {
    return std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate));
  };
  std::size_t next = frameAt(secondsSince(due));
  // Where the tune stood when the stream was first written: until it has been heard to go on
  // from there, the server is still beginning (a sink idling in long blocks wakes only at
  // the end of its block), and the tune waits for it rather than lose its first notes.
  double firstHeard = -1;
  bool running = false;
  double startedLate = 0;  // by the time the server began: kept, not made up
  while (next < samples.size()) {
    const std::size_t count = std::min(kChunk, samples.size() - next);
    if (!device->write(samples.data() + next, count)) {
      report(PlayerReport::Kind::Failed);
      return;
    }
    next += count;
    const double buffered = device->bufferedSeconds();
    const double heard = static_cast<double>(next) / kSampleRate - buffered;
    report(PlayerReport::Kind::Heard, heard, buffered);
    if (firstHeard < 0) firstHeard = heard;
    if (!running && heard > firstHeard) {
      running = true;
      startedLate = std::max(0.0, secondsSince(due) - heard);
    }
    const double behind = secondsSince(due) - startedLate - heard;
    if (running && behind > kMostBehindSeconds) {
      next = std::max(next, frameAt(secondsSince(due) - startedLate + buffered));
    }
  }
  device->drain();
  report(PlayerReport::Kind::Finished, static_cast<double>(samples.size()) / kSampleRate);
}

}  // namespace
}  // namespace console::audio

int main() {
  using namespace console::audio;
  // Ends with the program, whatever ends it; Ctrl-C and the like are the program's to take.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return 0;
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // Under a file-size limit the client's shared memory pool is refused, not fatal: the client
  // then sends its samples over the socket.
  std::signal(SIGXFSZ, SIG_IGN);
  // The first tune's stream is opened at once: the player is started for a tune about to
  // come, or after one that had to be given up, with the time until the next one to connect.
  std::unique_ptr<SoundDevice> device = openDevice();
  report(device ? PlayerReport::Kind::Ready : PlayerReport::Kind::Unready);
  Clock::time_point due;
  std::vector<console::ToneEvent> schedule;
  while (nextRequest(due, schedule)) playTune(schedule, due, std::move(device));
  return 0;
}
