// A sound library that misbehaves on purpose, put first on the library path by the tests of
// the program's defences. FAKE_PORTAUDIO says how: "crash" faults in the set-up call;
// "silent" opens and starts a stream whose callback is never called.

#include <portaudio.h>

#include <cstdlib>
#include <cstring>

namespace {

bool behaves(const char* how) {
  const char* setting = std::getenv("FAKE_PORTAUDIO");
  return setting != nullptr && std::strcmp(setting, how) == 0;
}

PaDeviceInfo device{};
PaStreamInfo streamInfo{};
int stream = 0;

}  // namespace

extern "C" {

PaError Pa_Initialize() {
  if (behaves("crash")) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  return behaves("silent") ? paNoError : paNotInitialized;
}

PaError Pa_Terminate() { return paNoError; }

PaDeviceIndex Pa_GetDefaultOutputDevice() { return 0; }

const PaDeviceInfo* Pa_GetDeviceInfo(PaDeviceIndex) {
  device.defaultLowOutputLatency = 0.01;
  device.defaultSampleRate = 44100;
  return &device;
}

PaError Pa_OpenStream(PaStream** opened, const PaStreamParameters*, const PaStreamParameters*,
                      double, unsigned long, PaStreamFlags, PaStreamCallback*, void*) {
  *opened = &stream;
  return paNoError;
}

const PaStreamInfo* Pa_GetStreamInfo(PaStream*) { return &streamInfo; }
PaError Pa_StartStream(PaStream*) { return paNoError; }
PaError Pa_StopStream(PaStream*) { return paNoError; }
PaError Pa_AbortStream(PaStream*) { return paNoError; }
PaError Pa_IsStreamActive(PaStream*) { return 1; }
PaError Pa_CloseStream(PaStream*) { return paNoError; }

}  // extern "C"
