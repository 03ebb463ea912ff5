// Latency: 25 ms, or the device's own low figure when that is higher, or the buffer the sound
// server's client library has been told to keep (PULSE_LATENCY_MSEC), which the device does
// not report. Notes must sound within 50 ms of their time; 25 ms keeps half of that free and
// still leaves the callback two or three periods of slack on a busy machine, where the lowest
// figure (about 9 ms through the sound server) risks gaps, and the high default (35 ms and up)
// would use the whole budget. Asked for less than the server keeps, the ALSA pulse plugin
// reports an underrun on every callback and throws the samples away.

#include "console/audio/PortAudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace console::audio {
namespace {

constexpr double kPreferredSampleRate = 44100.0;
constexpr double kLatencySeconds = 0.025;

double seconds(PortAudioStream::Clock::time_point at) {
  return std::chrono::duration<double>(at.time_since_epoch()).count();
}

// The buffer the sound server's client library has been told to keep (PULSE_LATENCY_MSEC),
// which the device does not report; 0 when none.
double serverBufferSeconds() {
  const char* setting = std::getenv("PULSE_LATENCY_MSEC");
  if (setting == nullptr) return 0;
  char* end = nullptr;
  const double msec = std::strtod(setting, &end);
  return end != setting && msec > 0 && msec < 10000 ? msec / 1000 : 0;
}

}  // namespace

bool PortAudioStream::open() {
  quiet_.quiet();
  const KeptHandlers handlers;
  library_ = portAudioLibrary();
  if (library_ != nullptr && library_->initialize() == paNoError) {
    if (openDefaultStream()) {
      quiet_.restore();
      return true;
    }
    library_->terminate();
  }
  library_ = nullptr;
  quiet_.restore();
  return false;
}

bool PortAudioStream::openDefaultStream() {
  const PaDeviceIndex device = library_->defaultOutputDevice();
  if (device == paNoDevice) return false;
  const PaDeviceInfo* info = library_->deviceInfo(device);
  if (info == nullptr) return false;
  PaStreamParameters output{};
  output.device = device;
  output.channelCount = 1;
  output.sampleFormat = paFloat32;
  output.suggestedLatency =
      std::max({kLatencySeconds, info->defaultLowOutputLatency, serverBufferSeconds()});
  for (const double rate : {kPreferredSampleRate, info->defaultSampleRate}) {
    if (rate < 8000.0) continue;
    if (library_->openStream(&stream_, nullptr, &output, rate, paFramesPerBufferUnspecified,
                             paClipOff, &PortAudioStream::feed, this) == paNoError) {
      sampleRate_ = static_cast<int>(rate);
      return true;
    }
    stream_ = nullptr;
  }
  return false;
}

bool PortAudioStream::start(std::vector<float> samples, Clock::time_point due) {
  quiet_.quiet();
  samples_ = std::move(samples);
  const double late = std::chrono::duration<double>(Clock::now() - due).count();
  next_.store(
      std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, late) * sampleRate_)));
  silent_.store(false);
  firstTime_ = 0;
  previousTime_ = 0;
  runSeconds_.store(0);
  bufferSeconds_.store(0);
  callbacks_.store(0);
  underflows_.store(0);
  advances_.store(0);
  lastSampleDacTime_.store(-1);
  clockKnown_.store(false);
  const KeptHandlers handlers;
  if (library_->startStream(stream_) == paNoError) return true;
  quiet_.restore();
  return false;
}

void PortAudioStream::stop() {
  {
    const KeptHandlers handlers;
    library_->stopStream(stream_);
  }
  quiet_.restore();
}

void PortAudioStream::abort() {
  {
    const KeptHandlers handlers;
    library_->abortStream(stream_);
  }
  quiet_.restore();
}

void PortAudioStream::close() {
  quiet_.quiet();
  {
    const KeptHandlers handlers;
    library_->abortStream(stream_);
    library_->closeStream(stream_);
    library_->terminate();
  }
  stream_ = nullptr;
  library_ = nullptr;
  quiet_.restore();
}

StreamFigures PortAudioStream::figures() const {
  StreamFigures figures;
  figures.callbacks = callbacks_.load();
  figures.underflows = underflows_.load();
  figures.advances = advances_.load();
  figures.runSeconds = runSeconds_.load();
  figures.bufferSeconds = bufferSeconds_.load();
  figures.lastSampleDacTime = lastSampleDacTime_.load();
  figures.clockOffset = clockOffset_.load();
  figures.clockKnown = clockKnown_.load();
  return figures;
}

// On the library's thread: the next samples of the tune, then silence for as long as the
// stream runs, and the times the program's thread judges the stream by.
int PortAudioStream::feed(const void* input, void* output, unsigned long frames,
                          const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags,
                          void* self) {
  (void)input;
  auto& stream = *static_cast<PortAudioStream*>(self);
  auto* out = static_cast<float*>(output);
  const std::size_t size = stream.samples_.size();
  const std::size_t from = stream.silent_.load() ? size : stream.next_.load();
  const std::size_t count = std::min<std::size_t>(frames, size - from);
  std::copy_n(stream.samples_.begin() + static_cast<std::ptrdiff_t>(from), count, out);
  std::fill(out + count, out + frames, 0.0f);
  stream.next_.store(from + count);

  const double now = time != nullptr ? time->currentTime : 0.0;
  if (now > 0) {
    stream.clockOffset_.store(now - seconds(Clock::now()));
    stream.clockKnown_.store(true);
  }
  if (from + count == size && stream.lastSampleDacTime_.load() < 0) {
    const double dac = time != nullptr ? time->outputBufferDacTime : 0.0;
    stream.lastSampleDacTime_.store(
        std::max(0.0, dac + static_cast<double>(count) / stream.sampleRate_));
  }
  // A stream without times counts every callback as progress.
  if (now > stream.previousTime_ || now <= 0) stream.advances_.fetch_add(1);
  if (stream.firstTime_ <= 0) stream.firstTime_ = now;
  stream.previousTime_ = std::max(now, stream.previousTime_);
  // A stream without times is taken as running from its first callback.
  stream.runSeconds_.store(now > 0 ? stream.previousTime_ - stream.firstTime_ : 1.0);
  if (now > 0) {
    stream.bufferSeconds_.store(
        std::max(stream.bufferSeconds_.load(), time->outputBufferDacTime - now));
  }
  if ((flags & paOutputUnderflow) != 0) stream.underflows_.fetch_add(1);
  stream.callbacks_.fetch_add(1);
  return paContinue;
}

}  // namespace console::audio
