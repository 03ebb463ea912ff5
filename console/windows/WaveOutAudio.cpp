// The whole tune synthesised in advance and queued as one buffer. The time is the program's,
// as on Linux: each tune is laid out from the moment its play began, whatever the opening
// cost (samples already due are skipped), and the play returns when the tune has been heard by
// that clock; the program's thread meanwhile watches the keyboard, so a Ctrl-C cuts the
// sound at once (waveOutReset on the unwinding).

#include "console/windows/WaveOutAudio.h"

#include <windows.h>  // with mmsystem.h, the waveOut calls

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "console/sound/BellAudio.h"

namespace console::windows {
namespace {

constexpr int kSampleRate = 44100;
// What the device adds before a sample is heard, waited for after the last one.
constexpr std::chrono::milliseconds kLatency(25);

class WaveOutAudio : public AudioOutput {
 public:
  explicit WaveOutAudio(Terminal& terminal) : bell_(terminal) {}
  ~WaveOutAudio() override {
    if (device_ != nullptr) {
      settle();
      waveOutClose(device_);
    }
  }
  WaveOutAudio(const WaveOutAudio&) = delete;
  WaveOutAudio& operator=(const WaveOutAudio&) = delete;

  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    const TuneClock::TimePoint start = clock.now();
    if (!opened_) open();
    if (device_ == nullptr || !sound(schedule, clock, start)) bell_.play(schedule, clock, start);
  }

 private:
  void open() {
    opened_ = true;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kSampleRate * 2;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
      device_ = nullptr;
    }
  }

  // False when the device refused the tune: it is then the bell's.
  bool sound(const std::vector<ToneEvent>& schedule, TuneClock& clock, TuneClock::TimePoint start) {
    samples_.clear();
    for (const ToneEvent& event : schedule) {
      for (const float sample : synthesize(event, kSampleRate)) {
        samples_.push_back(static_cast<std::int16_t>(std::lround(sample * 32767.0f)));
      }
    }
    const auto length = std::chrono::nanoseconds(
        static_cast<std::int64_t>(static_cast<double>(samples_.size()) * 1e9 / kSampleRate));
    // What the opening has cost is skipped, so that every note keeps its time.
    const double late = std::chrono::duration<double>(clock.now() - start).count();
    const auto skip =
        std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, late) * kSampleRate));
    header_ = WAVEHDR{};
    header_.lpData = reinterpret_cast<LPSTR>(samples_.data() + skip);
    header_.dwBufferLength = static_cast<DWORD>((samples_.size() - skip) * sizeof(std::int16_t));
    if (waveOutPrepareHeader(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR) {
      return false;
    }
    queued_ = true;
    if (waveOutWrite(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR) {
      settle();
      return false;
    }
    // Cut short by a Ctrl-C (the ending unwinds through here), the tune stops at once.
    struct ResetOnUnwind {
      WaveOutAudio& output;
      int exceptions = std::uncaught_exceptions();
      ~ResetOnUnwind() {
        if (std::uncaught_exceptions() > exceptions) output.settle();
      }
    } resetOnUnwind{*this};
    clock.waitUntil(start + length + kLatency);
    settle();
    return true;
  }

  // Stops whatever still sounds and hands the buffer back.
  void settle() {
    if (!queued_) return;
    queued_ = false;
    waveOutReset(device_);
    waveOutUnprepareHeader(device_, &header_, sizeof(header_));
  }

  BellAudio bell_;
  bool opened_ = false;
  HWAVEOUT device_ = nullptr;
  std::vector<std::int16_t> samples_;
  WAVEHDR header_{};
  bool queued_ = false;  // prepared and not yet handed back
};

}  // namespace

std::unique_ptr<AudioOutput> makeWaveOutAudio(Terminal& terminal) {
  return std::make_unique<WaveOutAudio>(terminal);
}

}  // namespace console::windows
