// Renders a tone as samples for the sound card.

#include "console/sound/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace console {
namespace {

constexpr float kAmplitude = 0.25f;
// How hard the sine is driven into tanh: a rounded square, near the old speaker's timbre
// without its harshness.
constexpr double kDrive = 3.0;
constexpr double kFadeSeconds = 0.005;

std::size_t sampleCount(double seconds, int sampleRate) {
  return static_cast<std::size_t>(std::max(0L, std::lround(seconds * sampleRate)));
}

}  // namespace

std::vector<float> synthesize(const ToneEvent& event, int sampleRate) {
  const std::size_t soundSamples = sampleCount(event.soundSeconds, sampleRate);
  // The end is rounded from the event's whole time so that sound plus silence never drifts.
  const std::size_t total =
      std::max(soundSamples, sampleCount(event.soundSeconds + event.silentSeconds, sampleRate));
  std::vector<float> samples(total, 0.0f);
  if (event.frequencyHz <= 0) return samples;

  // Short fades at both ends keep the speaker from clicking.
  const double fade =
      std::max(1.0, std::min(kFadeSeconds * sampleRate, static_cast<double>(soundSamples) / 4));
  const double step = 2 * std::numbers::pi * event.frequencyHz / sampleRate;
  const double norm = std::tanh(kDrive);
  for (std::size_t i = 0; i < soundSamples; ++i) {
    const auto index = static_cast<double>(i);
    const double envelope =
        std::min({1.0, index / fade, static_cast<double>(soundSamples - i) / fade});
    const double wave = std::tanh(kDrive * std::sin(step * index)) / norm;
    samples[i] = static_cast<float>(kAmplitude * envelope * wave);
  }
  return samples;
}

}  // namespace console
