// PortAudio in blocking mode: each event is synthesised and written, and a play returns once the
// stream has drained. Every call into the library runs inside a LibraryCall, because the sound
// back ends print to standard error (which is the screen) and may install signal handlers or
// start threads that would otherwise take the program's signals.

#include "console/audio/PortAudioOutput.h"

#include <fcntl.h>
#include <portaudio.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>

#include "console/BellAudio.h"

namespace console {
namespace {

constexpr double kPreferredSampleRate = 44100.0;

// Standard error goes to /dev/null for the lifetime of the object.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// The program's signals stay blocked while the library runs, so threads it starts inherit them
// blocked, and their handlers are put back afterwards whatever the library installed.
class KeptSignals {
 public:
  KeptSignals() {
    sigset_t kept;
    sigemptyset(&kept);
    for (const int signal : kSignals) sigaddset(&kept, signal);
    pthread_sigmask(SIG_BLOCK, &kept, &savedMask_);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  ~KeptSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
  }
  KeptSignals(const KeptSignals&) = delete;
  KeptSignals& operator=(const KeptSignals&) = delete;

 private:
  static constexpr std::array<int, 7> kSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                                  SIGTSTP, SIGCONT, SIGWINCH};
  std::array<struct sigaction, kSignals.size()> saved_{};
  sigset_t savedMask_{};
};

struct LibraryCall {
  KeptSignals signals;
  QuietStderr quiet;
};

class PortAudioOutput : public AudioOutput {
 public:
  PortAudioOutput(Terminal& terminal, PaStream* stream, int sampleRate)
      : bell_(terminal), stream_(stream), sampleRate_(sampleRate) {}
  ~PortAudioOutput() override {
    const LibraryCall call;
    if (stream_ != nullptr) Pa_CloseStream(stream_);
    Pa_Terminate();
  }
  PortAudioOutput(const PortAudioOutput&) = delete;
  PortAudioOutput& operator=(const PortAudioOutput&) = delete;

  void play(const std::vector<ToneEvent>& schedule) override {
    std::size_t played = 0;
    if (stream_ != nullptr) {
      played = write(schedule);
    }
    if (played < schedule.size()) {
      bell_.play(std::vector<ToneEvent>(schedule.begin() + static_cast<std::ptrdiff_t>(played),
                                        schedule.end()));
    }
  }

 private:
  // Returns how many events were played; after a failure the device is given up for the run.
  // Only starting and stopping the stream can start library threads: the writes, which take
  // the tune's whole time, run with the program's signals free.
  std::size_t write(const std::vector<ToneEvent>& schedule) {
    if (const LibraryCall call; Pa_StartStream(stream_) != paNoError) {
      giveUp();
      return 0;
    }
    std::size_t played = 0;
    for (const ToneEvent& event : schedule) {
      const std::vector<float> samples = synthesize(event, sampleRate_);
      const QuietStderr quiet;
      const PaError error =
          samples.empty()
              ? paNoError
              : Pa_WriteStream(stream_, samples.data(), static_cast<unsigned long>(samples.size()));
      // An underflow only means the device waited for us; the tune goes on.
      if (error != paNoError && error != paOutputUnderflowed) {
        giveUp();
        return played;
      }
      ++played;
    }
    // Stopping waits until what was written has been heard.
    if (const LibraryCall call; Pa_StopStream(stream_) != paNoError) giveUp();
    return played;
  }

  void giveUp() {
    const LibraryCall call;
    Pa_AbortStream(stream_);
    Pa_CloseStream(stream_);
    stream_ = nullptr;
  }

  BellAudio bell_;
  PaStream* stream_;
  int sampleRate_;
};

PaStream* openDefaultStream(int& sampleRate) {
  const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) return nullptr;
  const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
  if (info == nullptr) return nullptr;
  PaStreamParameters output{};
  output.device = device;
  output.channelCount = 1;
  output.sampleFormat = paFloat32;
  // A generous buffer: the program may be busy between writes, and a late end costs nothing.
  output.suggestedLatency = info->defaultHighOutputLatency;
  for (const double rate : {kPreferredSampleRate, info->defaultSampleRate}) {
    if (rate < 8000.0) continue;
    PaStream* stream = nullptr;
    if (Pa_OpenStream(&stream, nullptr, &output, rate, paFramesPerBufferUnspecified, paClipOff,
                      nullptr, nullptr) == paNoError) {
      sampleRate = static_cast<int>(rate);
      return stream;
    }
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<AudioOutput> openPortAudio(Terminal& terminal) {
  const LibraryCall call;
  if (Pa_Initialize() != paNoError) return nullptr;
  int sampleRate = 0;
  PaStream* stream = openDefaultStream(sampleRate);
  if (stream == nullptr) {
    Pa_Terminate();
    return nullptr;
  }
  return std::make_unique<PortAudioOutput>(terminal, stream, sampleRate);
}

}  // namespace console
