/*
 * Turns a sound file into a list of notes that a test can compare with the tune it expects.
 * readRecording keeps the first channel and works out the size of the header; heardNotes splits
 * the samples wherever they stay quiet long enough and passes the middle of each stretch to
 * strongestHz. Loudness is judged against the loudest sample of the whole recording, so the
 * overall volume does not matter.
 */
#include "Recording.h"

#include <fftw3.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace e2e {
namespace {

constexpr double kShortestNoteSeconds = 0.02;
constexpr double kLowestPitchHz = 30;
constexpr double kHighestPitchHz = 5000;

// The strongest frequency of `samples` (Hann window, zero-padded to a fine grid, the peak
// refined by a parabola through its neighbours).
double strongestHz(const float* samples, std::size_t count, int sampleRate) {
  // At least four seconds' worth of points puts the bins at most 0.25 Hz apart, however short the
  // note: at 44100 Hz the size becomes 262144 and a bin about 0.17 Hz.
  std::size_t size = 1;
  while (size < std::max<std::size_t>(count, static_cast<std::size_t>(4 * sampleRate))) size *= 2;
  std::vector<double> input(size, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                             (static_cast<double>(count) - 1.0));
    input[i] = samples[i] * hann;
  }
  std::vector<fftw_complex> output(size / 2 + 1);
  // FFTW_ESTIMATE leaves the arrays alone while planning; a measuring plan would overwrite the
  // input filled in above.
  const std::unique_ptr<fftw_plan_s, decltype(&fftw_destroy_plan)> plan(
      fftw_plan_dft_r2c_1d(static_cast<int>(size), input.data(), output.data(), FFTW_ESTIMATE),
      &fftw_destroy_plan);
  fftw_execute(plan.get());
  const double binHz = static_cast<double>(sampleRate) / static_cast<double>(size);
  auto magnitude = [&output](std::size_t bin) {
    return std::hypot(output[bin][0], output[bin][1]);
  };
  const auto first = static_cast<std::size_t>(kLowestPitchHz / binHz);
  // Stops one bin short of the end, so that the peak has a right neighbour; the lower limit of 30
  // Hz likewise leaves it a left one.
  const auto last = std::min(output.size() - 2, static_cast<std::size_t>(kHighestPitchHz / binHz));
  std::size_t peak = first;
  for (std::size_t bin = first; bin <= last; ++bin) {
    if (magnitude(bin) > magnitude(peak)) peak = bin;
  }
  const double left = magnitude(peak - 1);
  const double centre = magnitude(peak);
  const double right = magnitude(peak + 1);
  // The top of the parabola through the three points, in bins from the peak: magnitudes 6, 10 and
  // 8 give 0.5 * -2 / -6, about 0.17 towards the louder right side.
  const double shift = 0.5 * (left - right) / (left - 2 * centre + right);
  return (static_cast<double>(peak) + shift) * binHz;
}

}  // namespace

Recording readRecording(const std::string& path) {
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_READ, &info),
                                                           &sf_close);
  if (!file || info.channels < 1) throw std::runtime_error("cannot read " + path);
  std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(file.get(), frames.data(), info.frames);
  Recording recording;
  recording.sampleRate = info.samplerate;
  for (sf_count_t frame = 0; frame < read; ++frame) {
    // Channels are interleaved, so a frame's first sample stands at frame * channels.
    recording.samples.push_back(frames[static_cast<std::size_t>(frame * info.channels)]);
  }
  struct stat status {};
  stat(path.c_str(), &status);
  const int bytesPerSample = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 ? 2 : 4;
  recording.bytesPerFrame = bytesPerSample * info.channels;
  // What the samples do not account for: a file of 44144 bytes with 22050 mono 16-bit frames has a
  // 44-byte header.
  recording.headerBytes = static_cast<long long>(status.st_size) - read * recording.bytesPerFrame;
  return recording;
}

std::vector<HeardNote> heardNotes(const Recording& recording, double gapSeconds) {
  const std::vector<float>& samples = recording.samples;
  const double rate = recording.sampleRate;
  float loudest = 0;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  const float threshold = loudest / 5;
  const auto gap = static_cast<std::size_t>(gapSeconds * rate);

  std::vector<HeardNote> notes;
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && std::abs(samples[i]) < threshold) ++i;
    if (i == samples.size()) break;
    const std::size_t start = i;
    std::size_t end = i;  // one past the last loud sample
    // A tone dips under the threshold at every zero crossing, so only an unbroken quiet run of
    // `gap` samples ends the note: 220 of them for 0.005 s at 44100 Hz. The quiet tail is not part
    // of the length, as `end` stays behind the last loud sample.
    while (i < samples.size() && i - end < gap) {
      if (std::abs(samples[i]) >= threshold) end = i + 1;
      ++i;
    }
    const double length = static_cast<double>(end - start) / rate;
    if (length < kShortestNoteSeconds) continue;
    // The pitch from the steady middle, away from the fades.
    const std::size_t margin = (end - start) / 10;
    // A tenth comes off each end: a note of 1000 samples is measured on its samples 100 to 899.
    notes.push_back({static_cast<double>(start) / rate, length,
                     strongestHz(samples.data() + start + margin, end - start - 2 * margin,
                                 recording.sampleRate)});
  }
  return notes;
}

}  // namespace e2e
