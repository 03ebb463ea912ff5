// PortAudio with a callback stream that reads a tune synthesised in advance. The time is the
// program's: each tune is laid out from the moment its play began, whatever the opening and
// starting cost, and the play returns when the tune has been heard by that clock, while the
// device may still be draining. The program's thread meanwhile watches the keyboard, so a
// Ctrl-C cuts the sound at once.
//
// Latency: 25 ms, or the device's own low figure when that is higher. Notes must sound within
// 50 ms of their time; 25 ms keeps half of that free and still leaves the callback two or three
// periods of slack on a busy machine, where the lowest figure (about 9 ms through the sound
// server) risks gaps, and the high default (35 ms and up) would use the whole budget.

#include "console/audio/PortAudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "console/audio/LibraryCall.h"
#include "console/audio/PortAudioLibrary.h"
#include "console/sound/BellAudio.h"

namespace console {
namespace {

using audio::LibraryCall;
using audio::PortAudioLibrary;
using audio::QuietStderr;

constexpr double kPreferredSampleRate = 44100.0;
constexpr double kLatencySeconds = 0.025;

std::chrono::nanoseconds toDuration(double seconds) {
  return std::chrono::nanoseconds(std::llround(seconds * 1e9));
}

class PortAudioOutput : public AudioOutput {
 public:
  explicit PortAudioOutput(Terminal& terminal) : bell_(terminal) {}
  ~PortAudioOutput() override {
    if (library_ == nullptr) return;
    const LibraryCall call;
    if (stream_ != nullptr) {
      library_->abortStream(stream_);
      library_->closeStream(stream_);
    }
    library_->terminate();
  }
  PortAudioOutput(const PortAudioOutput&) = delete;
  PortAudioOutput& operator=(const PortAudioOutput&) = delete;

  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    const TuneClock::TimePoint start = clock.now();
    if (!opened_) open();
    if (stream_ == nullptr || !sound(schedule, clock, start)) {
      bell_.play(schedule, clock, start);
    }
  }

 private:
  void open() {
    opened_ = true;
    const LibraryCall call;
    const PortAudioLibrary* library = audio::portAudioLibrary();
    if (library == nullptr || library->initialize() != paNoError) return;
    library_ = library;
    if (!openDefaultStream()) {
      library_->terminate();
      library_ = nullptr;
    }
  }

  bool openDefaultStream() {
    const PaDeviceIndex device = library_->defaultOutputDevice();
    if (device == paNoDevice) return false;
    const PaDeviceInfo* info = library_->deviceInfo(device);
    if (info == nullptr) return false;
    PaStreamParameters output{};
    output.device = device;
    output.channelCount = 1;
    output.sampleFormat = paFloat32;
    output.suggestedLatency = std::max(kLatencySeconds, info->defaultLowOutputLatency);
    for (const double rate : {kPreferredSampleRate, info->defaultSampleRate}) {
      if (rate < 8000.0) continue;
      if (library_->openStream(&stream_, nullptr, &output, rate, paFramesPerBufferUnspecified,
                               paClipOff, &PortAudioOutput::feed, this) == paNoError) {
        sampleRate_ = static_cast<int>(rate);
        const PaStreamInfo* opened = library_->streamInfo(stream_);
        latency_ = toDuration(opened != nullptr ? opened->outputLatency : kLatencySeconds);
        return true;
      }
      stream_ = nullptr;
    }
    return false;
  }

  // False when the device failed to start: the tune is then the bell's.
  bool sound(const std::vector<ToneEvent>& schedule, TuneClock& clock, TuneClock::TimePoint start) {
    settle();
    samples_.clear();
    for (const ToneEvent& event : schedule) {
      const std::vector<float> samples = synthesize(event, sampleRate_);
      samples_.insert(samples_.end(), samples.begin(), samples.end());
    }
    const auto length = toDuration(static_cast<double>(samples_.size()) / sampleRate_);
    // What the opening and the start have cost is skipped, so that every note keeps its time.
    const double late = std::chrono::duration<double>(clock.now() - start).count();
    next_.store(
        std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, late) * sampleRate_)));
    if (const LibraryCall call; library_->startStream(stream_) != paNoError) {
      giveUp();
      return false;
    }
    started_ = true;
    // Cut short by a Ctrl-C (the ending unwinds through here), the tune stops sounding at once.
    struct AbortOnUnwind {
      PortAudioOutput& output;
      int exceptions = std::uncaught_exceptions();
      ~AbortOnUnwind() {
        if (std::uncaught_exceptions() > exceptions) output.settle();
      }
    } abortOnUnwind{*this};
    const QuietStderr quiet;  // the library's threads print while the tune sounds
    clock.waitUntil(start + length + latency_);
    // Stopped before the program goes on, so that no thread of the stream is left to print
    // between tunes. A device slower than it said loses only the tune's last silence.
    settle();
    return true;
  }

  // Stops the stream if it has not yet been: a device still draining is cut.
  void settle() {
    if (!started_) return;
    started_ = false;
    const LibraryCall call;
    if (library_->isStreamActive(stream_) == 1) {
      library_->abortStream(stream_);
    } else {
      library_->stopStream(stream_);
    }
  }

  void giveUp() {
    const LibraryCall call;
    library_->abortStream(stream_);
    library_->closeStream(stream_);
    stream_ = nullptr;
  }

  // On the library's thread: the next samples of the tune, then silence and the end.
  static int feed(const void* input, void* output, unsigned long frames,
                  const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags, void* self) {
    (void)input;
    (void)time;
    (void)flags;
    auto& player = *static_cast<PortAudioOutput*>(self);
    auto* out = static_cast<float*>(output);
    const std::size_t from = player.next_.load();
    const std::size_t count = std::min<std::size_t>(frames, player.samples_.size() - from);
    std::copy_n(player.samples_.begin() + static_cast<std::ptrdiff_t>(from), count, out);
    std::fill(out + count, out + frames, 0.0f);
    player.next_.store(from + count);
    return from + count < player.samples_.size() ? paContinue : paComplete;
  }

  BellAudio bell_;
  bool opened_ = false;
  const PortAudioLibrary* library_ = nullptr;
  PaStream* stream_ = nullptr;
  int sampleRate_ = 0;
  std::chrono::nanoseconds latency_{};
  bool started_ = false;  // started and not yet stopped
  // Written only while the stream is stopped; the callback reads them.
  std::vector<float> samples_;
  std::atomic<std::size_t> next_{0};
};

}  // namespace

std::unique_ptr<AudioOutput> makePortAudioOutput(Terminal& terminal) {
  return std::make_unique<PortAudioOutput>(terminal);
}

}  // namespace console
