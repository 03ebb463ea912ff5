// A sound library that misbehaves on purpose, put first on the library path by the tests of
// the program's defences. FAKE_PORTAUDIO says how: "crash" faults in the set-up call;
// "silent" opens and starts a stream whose callback is never called; "late" starts the
// stream only after 800 ms, and then calls back from its own thread until the process ends,
// which it holds up a little at the end, and then tells on standard error how many of the
// samples it was given were not silence.

#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool behaves(const char* how) {
  const char* setting = std::getenv("FAKE_PORTAUDIO");
  return setting != nullptr && std::strcmp(setting, how) == 0;
}

PaDeviceInfo device{};
PaStreamInfo streamInfo{};
int stream = 0;
PaStreamCallback* callback = nullptr;
void* callbackData = nullptr;
std::atomic<long> soundedSamples{0};

void callBackForever() {
  constexpr unsigned long kFrames = 441;
  float samples[kFrames];
  PaStreamCallbackTimeInfo time{};
  for (;;) {
    time.currentTime += 0.01;
    time.outputBufferDacTime = time.currentTime + 0.02;
    callback(nullptr, samples, kFrames, &time, 0, callbackData);
    for (const float sample : samples) {
      if (sample != 0.0f) soundedSamples.fetch_add(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Run as the library is unloaded at the end of the process.
struct Unload {
  Unload() = default;
  Unload(const Unload&) = delete;
  Unload& operator=(const Unload&) = delete;
  ~Unload() {
    if (!behaves("late")) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::fprintf(stderr, "fake library unloaded, %ld samples sounded\n", soundedSamples.load());
  }
} unload;

}  // namespace

extern "C" {

PaError Pa_Initialize() {
  if (behaves("crash")) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  return behaves("silent") || behaves("late") ? paNoError : paNotInitialized;
}

PaError Pa_Terminate() { return paNoError; }

PaDeviceIndex Pa_GetDefaultOutputDevice() { return 0; }

const PaDeviceInfo* Pa_GetDeviceInfo(PaDeviceIndex) {
  device.defaultLowOutputLatency = 0.01;
  device.defaultSampleRate = 44100;
  return &device;
}

PaError Pa_OpenStream(PaStream** opened, const PaStreamParameters*, const PaStreamParameters*,
                      double, unsigned long, PaStreamFlags, PaStreamCallback* feed, void* data) {
  *opened = &stream;
  callback = feed;
  callbackData = data;
  return paNoError;
}

const PaStreamInfo* Pa_GetStreamInfo(PaStream*) { return &streamInfo; }
PaError Pa_StartStream(PaStream*) {
  if (behaves("late")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    std::thread(callBackForever).detach();
  }
  return paNoError;
}
PaError Pa_StopStream(PaStream*) { return paNoError; }
PaError Pa_AbortStream(PaStream*) { return paNoError; }
PaError Pa_IsStreamActive(PaStream*) { return 1; }
PaError Pa_CloseStream(PaStream*) { return paNoError; }

}  // extern "C"
