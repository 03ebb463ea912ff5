#pragma once
// The default output device as a callback stream that reads a tune synthesised in advance.
// Every call into the library is made on the sound thread; the program's thread only reads
// what the callbacks report, and may silence the stream at once.
//
// After the tune the callback feeds silence and never ends the stream itself: the stream's
// completion would drop what the server still holds. The stream is stopped instead (which
// plays all that is held) once its clock says the last sample has been heard.

#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "console/audio/LibraryCall.h"
#include "console/audio/PortAudioLibrary.h"
#include "console/audio/StreamWatch.h"

namespace console::audio {

class PortAudioStream {
 public:
  using Clock = std::chrono::steady_clock;

  PortAudioStream() = default;
  PortAudioStream(const PortAudioStream&) = delete;
  PortAudioStream& operator=(const PortAudioStream&) = delete;

  // On the sound thread. Open: the library, the device and a stream; false when any is
  // missing or fails, and nothing is left open.
  bool open();
  // The tune from the time it was due: what has passed since `due` is skipped, so every note
  // keeps its time. False when the stream would not start.
  bool start(std::vector<float> samples, Clock::time_point due);
  void stop();   // plays what the server holds, then stops
  void abort();  // drops it
  void close();  // the stream and the library

  // Anywhere. The sample rate is set by a successful open.
  [[nodiscard]] int sampleRate() const { return sampleRate_; }
  [[nodiscard]] StreamFigures figures() const;
  // Only silence from now on (a Ctrl-C): the stream can be stopped later, off the clock.
  void silence() { silent_.store(true); }
  // The library no longer answers, and a call may still be in it: only silence from now on,
  // should the stream start late, and standard error back, as no stop will come to hand it back.
  void giveUp() {
    silence();
    quiet_.restore();
  }

 private:
  bool openDefaultStream();
  static int feed(const void* input, void* output, unsigned long frames,
                  const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags, void* self);

  const PortAudioLibrary* library_ = nullptr;
  PaStream* stream_ = nullptr;
  int sampleRate_ = 0;
  // Standard error is quiet while the library may print: from a call until the stream is
  // stopped again, as its threads print while it sounds.
  QuietStderr quiet_;

  // Written while the stream is stopped; read by the callback.
  std::vector<float> samples_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> silent_{false};
  double firstTime_ = 0;  // the callback's own
  double previousTime_ = 0;
  // The callbacks' report.
  std::atomic<std::uint64_t> callbacks_{0};
  std::atomic<std::uint64_t> underflows_{0};
  std::atomic<std::uint64_t> advances_{0};
  std::atomic<double> runSeconds_{0};
  std::atomic<double> bufferSeconds_{0};
  std::atomic<double> lastSampleDacTime_{-1};
  std::atomic<double> clockOffset_{0};
  std::atomic<bool> clockKnown_{false};
};

}  // namespace console::audio
