#pragma once
// A blocking output stream of one channel of float samples: the sound player's view of the
// sound server or the sound card. Each is loaded at run time, so that the player runs (and
// says it cannot sound) on a machine without the library.

#include <cstddef>
#include <memory>

namespace console::audio {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Returns once the samples are taken; false when the stream has failed.
  virtual bool write(const float* samples, std::size_t count) = 0;
  // How long the samples written so far take until the last is heard.
  virtual double bufferedSeconds() = 0;
  // Returns once the last sample written has been heard.
  virtual void drain() = 0;
};

// The sound server's stream (PulseAudio's protocol, which PipeWire serves too); nullptr when
// the library is missing or no server answers.
std::unique_ptr<SoundDevice> openServerStream(int sampleRate, double latencySeconds);
// ALSA's default device, where no server answers.
std::unique_ptr<SoundDevice> openAlsaDevice(int sampleRate, double latencySeconds);

}  // namespace console::audio
