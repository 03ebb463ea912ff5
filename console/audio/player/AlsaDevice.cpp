// ALSA's default device, for a machine where no sound server answers.

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>

#include "console/audio/player/SoundDevice.h"

namespace console::audio {
namespace {

// Plays mono float samples on ALSA's default device through functions looked up at run time, so a
// machine without the library gets nullptr from openAlsaDevice instead of failing to start. That
// function fills the table once, then opens and configures a device and hands it to an AlsaDevice,
// which owns it and makes its later calls through the same table.
struct AlsaLibrary {
  decltype(&snd_pcm_open) open;
  decltype(&snd_pcm_set_params) setParams;
  decltype(&snd_pcm_writei) write;
  decltype(&snd_pcm_recover) recover;
  decltype(&snd_pcm_delay) delay;
  decltype(&snd_pcm_drain) drain;
  decltype(&snd_pcm_close) close;
};

template <typename Function>
bool lookUp(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// The handle stays open because the table's pointers lead into the library. The first missing
// function ends the lookups.
bool load(AlsaLibrary& library) {
  void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  return handle != nullptr && lookUp(handle, "snd_pcm_open", library.open) &&
         lookUp(handle, "snd_pcm_set_params", library.setParams) &&
         lookUp(handle, "snd_pcm_writei", library.write) &&
         lookUp(handle, "snd_pcm_recover", library.recover) &&
         lookUp(handle, "snd_pcm_delay", library.delay) &&
         lookUp(handle, "snd_pcm_drain", library.drain) &&
         lookUp(handle, "snd_pcm_close", library.close);
}

class AlsaDevice : public SoundDevice {
 public:
  AlsaDevice(const AlsaLibrary& library, snd_pcm_t* pcm, int sampleRate)
      : library_(library), pcm_(pcm), sampleRate_(sampleRate) {}
  ~AlsaDevice() override { library_.close(pcm_); }
  AlsaDevice(const AlsaDevice&) = delete;
  AlsaDevice& operator=(const AlsaDevice&) = delete;

  bool write(const float* samples, std::size_t count) override {
    while (count > 0) {
      snd_pcm_sframes_t written = library_.write(pcm_, samples, count);
      // An underrun (the player was held up) is recovered from once; anything else fails.
      if (written < 0) written = library_.recover(pcm_, static_cast<int>(written), 1);
      // A successful recovery gives 0, so nothing advances and the loop offers the same samples
      // again.
      if (written < 0) return false;
      // With one channel a frame is one float, so the frames written move the pointer directly; a
      // short write leaves the rest for the next round.
      samples += written;
      count -= static_cast<std::size_t>(written);
    }
    return true;
  }
  double bufferedSeconds() override {
    snd_pcm_sframes_t frames = 0;
    if (library_.delay(pcm_, &frames) != 0 || frames < 0) return 0;
    // At 44100 Hz, 441 frames waiting give 0.01 s.
    return static_cast<double>(frames) / sampleRate_;
  }
  void drain() override { library_.drain(pcm_); }

 private:
  const AlsaLibrary& library_;
  snd_pcm_t* pcm_;
  int sampleRate_;
};

}  // namespace

std::unique_ptr<SoundDevice> openAlsaDevice(int sampleRate, double latencySeconds) {
  static AlsaLibrary library{};
  // A failed load is remembered too: later calls return nullptr without trying again.
  static const bool loaded = load(library);
  if (!loaded) return nullptr;
  snd_pcm_t* pcm = nullptr;
  if (library.open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) != 0) return nullptr;
  // ALSA takes the latency in microseconds: 0.025 s becomes 25000.
  if (library.setParams(pcm, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                        static_cast<unsigned>(sampleRate), 1,
                        static_cast<unsigned>(latencySeconds * 1e6)) != 0) {
    // No AlsaDevice owns the handle yet, so it is closed here.
    library.close(pcm);
    return nullptr;
  }
  return std::make_unique<AlsaDevice>(library, pcm, sampleRate);
}

}  // namespace console::audio
