#pragma once
// The notes heard in a recording: where each one starts and ends, and its pitch by an FFT
// (zero crossings would be fooled by the harmonics of the tone).

#include <string>
#include <vector>

namespace e2e {

struct HeardNote {
  double onsetSeconds = 0;  // from the start of the recording
  double lengthSeconds = 0;
  double pitchHz = 0;
};

struct Recording {
  int sampleRate = 0;
  std::vector<float> samples;  // the first channel
  long long headerBytes = 0;   // the file's bytes before the first sample
  int bytesPerFrame = 0;
};

// Reads a WAV file; throws when it cannot.
Recording readRecording(const std::string& path);

// The stretches of sound parted by at least `gapSeconds` of silence (under a fifth of the
// loudest sample), shorter ones dropped as clicks, each with its pitch.
std::vector<HeardNote> heardNotes(const Recording& recording, double gapSeconds = 0.005);

}  // namespace e2e
